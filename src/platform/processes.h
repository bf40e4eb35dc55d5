#pragma once
// Running programs of this user, found by their executable file. An
// "application" here is an executable file or a .desktop file that stands for
// the executable its Exec line names.

#include <QList>
#include <QStringList>
#include <QString>

namespace Platform {

// The canonical executable an application file stands for: the file itself
// when it is executable, or the first word of a .desktop file's Exec line,
// looked up on PATH. Wrappers (env, sh -c, flatpak run, ...) are not followed,
// and such a .desktop file stands for nothing. Empty when there is none.
QString applicationExecutable(const QString& appPath);

// The arguments a .desktop file's Exec line gives its executable, without
// the field codes (%f, %u, %i, ...) and with "%%" as "%"; none for an
// executable file.
QStringList applicationArguments(const QString& appPath);

// Processes of this user whose /proc/<pid>/exe is exactly `canonicalExe`.
QList<qint64> processesOf(const QString& canonicalExe);

// Asks exactly those processes to quit (SIGTERM); returns how many were asked.
int quitProcesses(const QString& canonicalExe);

enum class Activation {
    Requested,       // the window manager was asked to raise a window (it may refuse)
    NoWindow,        // no top-level window of those processes is known to the window manager
    NoWindowSystem,  // no X11 display (offscreen, Wayland): nothing was done
};
// Raises a top-level window of those processes through the window manager.
Activation activateProcesses(const QString& canonicalExe);

} // namespace Platform
