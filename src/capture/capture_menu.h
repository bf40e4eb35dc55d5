#pragma once
// The five capture commands of the Capture menu, one per capture mode.

namespace Capture {

// Binds the handlers of "CaptSelect", "CaptFenetr", "CaptWinTransp",
// "CaptTtEcr" and "CaptTtEcrDiff" on the application object. Each does
// nothing while its item is disabled, and answers handled.
void bindMenuHandlers();

} // namespace Capture
