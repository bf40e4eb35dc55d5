#pragma once
// The capture helper program, lumarind-screencapture, which takes the screen
// captures. It is started by its absolute path beside the program's own
// executable, never looked up on PATH, with an argument list: no shell ever
// reads the capture file's path.

#include <QString>
#include <QStringList>

namespace Platform {

// Where the helper lies; tests put a stand-in program in its place.
class CaptureHelper {
public:
    virtual ~CaptureHelper() = default;
    virtual QString program() const = 0;
};
// Installs a helper (not owned) and returns the one it replaces; nullptr
// goes back to the helper beside the executable.
CaptureHelper* installCaptureHelper(CaptureHelper* helper);
// The absolute path of the helper in force.
QString captureHelperProgram();

// How a run of the helper ended: its exit code, or -1 when it could not
// start or crashed; `message`, its first line on standard error without its
// name (or why it did not run), empty when it said nothing.
struct HelperRun {
    int exitCode = -1;
    QString message;
};

// Runs the helper with `arguments` and waits, however long the user takes,
// for its end. What it says on standard error is passed on to the program's.
HelperRun runCaptureHelper(const QStringList& arguments);

} // namespace Platform
