#pragma once
// The capture helper program, lumarind-screencapture, which takes the screen
// captures. It is started by its absolute path beside the program's own
// executable, never looked up on PATH, with an argument list: no shell ever
// reads the capture file's path.

#include <QString>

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

} // namespace Platform
