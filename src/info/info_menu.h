#pragma once
// The menu commands of the about window, the key viewer and the update check.

namespace Info {

// Binds the handlers of "FichWinKey", "AppleApropos" and "AppleVMaJ" on the
// application object.
void bindMenuHandlers();

} // namespace Info
