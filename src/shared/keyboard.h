#pragma once
// The keyboard's state at the moment of the call, whatever event is being
// handled. Modifiers come from the window system; other keys from a tracker
// that watches every key press and release the application receives.
// Main thread only.

namespace Keyboard {

// Starts the tracker (once; later calls do nothing). Keys pressed before it
// started are not known as held.
void Track();

// The key (a Qt::Key) is held: its press has arrived and its release not yet.
// Auto-repeat events are ignored, as the window system sends release and
// press pairs while a key is held. Every key counts as released once the
// application loses the focus, since releases no longer arrive then.
bool AsyncKeyDown(int qtKey);

bool AsyncShiftKey();
// The Option key of the original platform is Alt here.
bool AsyncOptionKey();

} // namespace Keyboard
