#pragma once
// A stand-in of the program's segmented button: a widget whose class is named
// SegmentedButton, which is all the focus repair after a dialog looks at.

#include <QPushButton>

namespace testsupport {

class SegmentedButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

} // namespace testsupport
