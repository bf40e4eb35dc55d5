/*
 * Builds a window with one control of each kind, runs DecPosCtrl on it and compares each control's
 * geometry with the shift expected for its kind. Line edits and the up-down arrows go up by 1,
 * sliders go down by 2, and the other kinds stay put.
 */
#include "shared/fncts_positions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace lumarind_test {
// Stands for the program's own up-down arrows widget, recognised by its class name.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
} // namespace lumarind_test

TEST(Positions, EachKindMovesByItsOwnAmountOnly)
{
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        int dy;
    };
    const Case cases[] = {
        {"TxtField", [](QWidget* p) { return new QLineEdit(p); }, -1},
        {"TxtArea", [](QWidget* p) { return new QTextEdit(p); }, 0},
        {"TxtPlain", [](QWidget* p) { return new QPlainTextEdit(p); }, 0},
        {"Lab", [](QWidget* p) { return new QLabel(p); }, 0},
        {"Slider", [](QWidget* p) { return new QSlider(Qt::Horizontal, p); }, 2},
        {"ProgBar", [](QWidget* p) { return new QProgressBar(p); }, 0},
        {"UpDownArow", [](QWidget* p) { return new lumarind_test::UpDownArrows(p); }, -1},
        {"PushButt", [](QWidget* p) { return new QPushButton(p); }, 0},
        {"CheckBox", [](QWidget* p) { return new QCheckBox(p); }, 0},
        {"PopMenu", [](QWidget* p) { return new QComboBox(p); }, 0},
        {"Spin", [](QWidget* p) { return new QSpinBox(p); }, 0},
    };
    QWidget window;
    // A child that is not a widget, which the walk over the window's children has to pass over.
    new QTimer(&window);
    QWidget* panel = new QWidget(&window); // an unnamed container
    panel->setGeometry(0, 0, 400, 400);
    QList<QWidget*> made;
    int y = 10;
    for (const Case& c : cases) {
        // The first three controls, at 10, 35 and 60, sit directly in the window. From 85 on they
        // sit in the panel, so nested controls must be reached too.
        QWidget* w = c.make(y > 60 ? panel : &window);
        w->setObjectName(c.name);
        w->setGeometry(5, y, 80, 20);
        made << w;
        y += 25;
    }

    Fncts::DecPosCtrl(&window);

    for (int i = 0; i < made.size(); ++i) {
        // Comparing the whole rectangle also shows that x, width and height are untouched.
        EXPECT_EQ(made[i]->geometry(), QRect(5, 10 + 25 * i + cases[i].dy, 80, 20)) << cases[i].name;
    }
    EXPECT_EQ(panel->pos(), QPoint(0, 0));

    // The change adds to where the control stands: a second pass moves again.
    Fncts::DecPosCtrl(&window);
    // Control 4 is the slider: it starts at 110 and two passes of 2 bring it to 114.
    EXPECT_EQ(made[4]->y(), 10 + 25 * 4 + 4);
}

#include "test_positions.moc"
