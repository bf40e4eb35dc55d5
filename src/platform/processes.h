#pragma once
// Running programs of this user, found by their executable file. An
// "application" here is an executable file or a .desktop file that stands for
// the executable its Exec line names.

#include <QList>
#include <QStringList>
#include <QString>

#include <utility>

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

// What a running process must show to stand for an application: exactly
// its canonical executable and exactly its arguments after argv[0]. An
// executable chosen directly has none; a .desktop file has its Exec line's,
// so that one whose Exec runs an interpreter (python3 -c ...) stands only for
// the processes that run its script, never for every process of the
// interpreter, nor for one the user started with more arguments.
struct AppIdentity {
    AppIdentity(QString canonicalExe = {}, QStringList args = {})
        : executable(std::move(canonicalExe)), arguments(std::move(args)) {}
    bool operator==(const AppIdentity&) const = default;
    QString executable; // empty: stands for nothing
    QStringList arguments;
};

// The identity of an application file: applicationExecutable and
// applicationArguments together.
AppIdentity applicationIdentity(const QString& appPath);

// Whether a process running `processExe` (its /proc/<pid>/exe) with the
// argument vector `argv` (argv[0] the name it was started under) stands
// for `app`.
bool standsFor(const AppIdentity& app, const QString& processExe, const QStringList& argv);

// Processes of this user that stand for `app`.
QList<qint64> processesOf(const AppIdentity& app);

// Asks exactly those processes to quit (SIGTERM); returns how many were asked.
int quitProcesses(const AppIdentity& app);

// Whether process `pid` still runs the executable of `app` (its id was not
// taken by another program since).
bool runsExecutableOf(qint64 pid, const AppIdentity& app);

// Asks process `pid` alone to quit (SIGTERM), while it runs the executable of
// `app`; false when it does not or the signal was not sent.
bool quitProcess(qint64 pid, const AppIdentity& app);

enum class Activation {
    Requested,       // the window manager was asked to raise a window (it may refuse)
    NoWindow,        // no top-level window of those processes is known to the window manager
    NoWindowSystem,  // no X11 display (offscreen, Wayland): nothing was done
};
// Raises a top-level window of those processes through the window manager.
Activation activateProcesses(const AppIdentity& app);

} // namespace Platform
