#pragma once
// The Wayland side of the capture helper: the desktop's screenshot portal
// (org.freedesktop.portal.Screenshot on the session bus) takes the picture,
// at once for the whole screen or through its own dialog for a window or an
// area, and hands back a file.

#include <QString>

namespace ScreenCapture {

struct PortalShot {
    enum class Outcome { Taken, Refused, Failed } outcome = Outcome::Failed;
    QString file;  // the portal's picture, when taken
    QString error; // why, when failed
};

// Asks the portal on the session bus and waits for its answer. Needs a
// QCoreApplication.
PortalShot askPortal(bool interactive);

// A Wayland session, where no X server shows the screen.
bool isWaylandSession();

} // namespace ScreenCapture
