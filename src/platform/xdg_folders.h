#pragma once
// The user's base folders as the XDG base directory rules define them: the
// variable's value when it is an absolute path, else the default under the
// home folder. A relative value is ignored, as the rules ask, so that the
// folder the program happens to be started in never decides where the
// user's files go.

#include <QString>

namespace Platform {

QString dataHome();   // XDG_DATA_HOME, else ~/.local/share
QString configHome(); // XDG_CONFIG_HOME, else ~/.config

} // namespace Platform
