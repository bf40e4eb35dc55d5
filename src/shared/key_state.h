#pragma once
// Whether a key is held at this moment, for the keys that are no modifiers
// (the stop keys Esc, space bar and Tab): Qt only reports modifier keys
// asynchronously, so every key press and release the program receives is
// tracked from the start of the run.

namespace Keyboard {

// True while the key (a Qt::Key value) is held. Auto-repeat is ignored, since
// X11 sends a release and a press for each repeat; everything counts as
// released once the program loses the keyboard to another application.
bool AsyncKeyDown(int key);
// Every key counts as released, as at the start of the run.
void resetHeldKeys();

// The modifiers, as the window system reports them at this moment.
bool AsyncShiftKey();
// The Option key of the original platform is Alt here.
bool AsyncOptionKey();
// The Control key of the original platform is Meta (Super) here.
bool AsyncControlKey();

} // namespace Keyboard
