#pragma once
// The system's light or dark appearance, as the application palette shows it.

namespace Appearance {

// True when the application palette's window colour is dark (lightness
// below the middle), the one test of dark mode in the program.
bool IsDarkMode();

} // namespace Appearance
