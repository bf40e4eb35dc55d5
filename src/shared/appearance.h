#pragma once
// Whether the desktop shows the dark appearance: read from the application
// palette, the one place every window asks.

class QPalette;

namespace Appearance {

// True when the window background of `palette` is dark (lightness below half).
bool isDark(const QPalette& palette);
// The same for the application's palette.
bool isDark();

} // namespace Appearance
