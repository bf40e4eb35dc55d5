#pragma once
// The quit state every window's close handler reads.

namespace QuitState {

// True only while the final quit closes the windows: what every window's
// close handler takes as `appQuitting`. A close before that is a window's
// own, whatever asked for it.
inline bool appQuitting = false;

} // namespace QuitState
