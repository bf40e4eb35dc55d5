#pragma once
// The display, tried before Qt opens it: Qt aborts the program when it
// cannot, with a message about reinstalling that misleads.

#include <QString>

#include <optional>

namespace Platform {

// The platform Qt will start: `chosen` (the -platform option) when given,
// else QT_QPA_PLATFORM, else "wayland" in a Wayland session with its display
// and "xcb" otherwise.
QString chosenPlatform(const QString& chosen);

// The name of the X display the program would use (`display`, the -display
// option, when given, else DISPLAY) when no X server answers there ("" when
// none is named); std::nullopt when one answers or when the program will not
// use X (the platform `platform` is not xcb).
std::optional<QString> unreachableDisplay(const QString& display, const QString& platform);

} // namespace Platform
