#pragma once
// The screen grab a capture runs: the window, the selection or the whole
// screen written as a PNG file. The program asks with the option letters of
// its capture command line; until a grabber is installed nothing is grabbed
// and every request ends as a cancelled one.

#include <QString>

#include <functional>

namespace Platform {

struct GrabRequest {
    QString options;     // the option letters: "iwx", "s", "C", "T5" ...
    QString destination; // the PNG file to write
};

class ScreenGrab {
public:
    virtual ~ScreenGrab() = default;
    // Starts the grab; `finished` is called later, from the event loop, with
    // 0 when the picture was written and anything else when it was cancelled
    // or failed (and no file written).
    virtual void start(const GrabRequest& request, std::function<void(int exitCode)> finished) = 0;
};

// The grabber in force.
ScreenGrab& screenGrab();
// Puts `grab` in force (nullptr: the null grabber) and returns the one it replaces.
ScreenGrab* installScreenGrab(ScreenGrab* grab);

} // namespace Platform
