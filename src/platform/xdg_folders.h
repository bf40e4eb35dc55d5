#pragma once
// The user's base folders as the XDG base directory rules define them: the
// variable's value when it is an absolute path, else the default under the
// home folder. A relative value is ignored, as the rules ask, so that the
// folder the program happens to be started in never decides where the
// user's files go.

#include <QString>

namespace Platform {

// Makes HOME this user's home from the password database when it is unset
// or empty, before anything derives a folder from it (Qt would take "/").
void settleHome();

QString dataHome();   // XDG_DATA_HOME, else ~/.local/share
QString configHome(); // XDG_CONFIG_HOME, else ~/.config
QString cacheHome();  // XDG_CACHE_HOME, else ~/.cache

// This user's runtime folder: XDG_RUNTIME_DIR when it is an absolute path to
// a real folder (not a link) of this user with mode 0700, else a folder
// "lumarind-<uid>" of the program's own under the temporary folder, else a
// folder "lumarind" under the user's cache folder, each made with that mode
// and checked the same way. Empty when none will do: a folder that others
// may write to cannot hold what decides who runs.
QString runtimeFolder();

// Whether `path` is a real folder of this user that only this user may use.
bool isPrivateFolder(const QString& path);

} // namespace Platform
