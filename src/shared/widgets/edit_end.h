#pragma once
// A number field checked when the user ends editing it, as people expect of
// a number field: Return or Enter, or the focus leaving it. The keystrokes
// in between are not checked, so 250 can be typed over 75 without passing
// through values that a check would refuse. A text the program writes
// (setText) is checked at once.

#include <functional>

class QLineEdit;

namespace EditEnd {

// Binds `check` to `field`: it runs for each program write, and when the
// user ends an edit that changed the text.
void checkOnEditEnd(QLineEdit* field, std::function<void()> check);

} // namespace EditEnd
