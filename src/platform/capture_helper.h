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

// A failure with the file ends the helper's standard error with one more
// line, for the program to tell in its own words (the lines before it are
// the helper's English for a terminal):
//   "fault: KIND: REASON"
// KIND is "create" (no file could be made in the folder), "write" (the
// picture could not be written out) or "kept" (something other than a
// regular file stands at the path and is left as it is); REASON is the
// system's words, or nothing when the writer gave up on its own.
inline constexpr const char* kCaptureFaultLine = "fault: ";

} // namespace Platform
