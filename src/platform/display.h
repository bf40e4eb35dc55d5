#pragma once
// The X display, tried before Qt opens it: Qt aborts the program when it
// cannot, with a message about reinstalling that misleads.

#include <QString>

#include <optional>

namespace Platform {

// The name of the X display the program would use when no X server answers
// there ("" when DISPLAY is unset); std::nullopt when one answers or when the
// program will not use X (another platform chosen through QT_QPA_PLATFORM,
// or a Wayland session with its display).
std::optional<QString> unreachableDisplay();

} // namespace Platform
