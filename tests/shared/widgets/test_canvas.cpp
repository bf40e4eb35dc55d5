// The drawing surface reports its mouse and keys, and lets clicks through while disabled.
#include "shared/widgets/canvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The event goes straight to the widget, so the pointer's real place plays no part and `p` may lie
// outside. A move is caused by no button; those kept down go in `held`.
void move(QWidget* w, QPoint p, Qt::MouseButtons held)
{
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A window that records the keys its children hand on.
class KeyWindow : public QWidget {
public:
    QStringList reached;

protected:
    // Qt offers a key event to the parent when the child ignores it, so what arrives here was not
    // consumed by the child.
    void keyPressEvent(QKeyEvent* e) override { reached << e->text(); }
};

} // namespace

TEST(Canvas, ReportsPressDragReleaseMoveAndExitInTurn)
{
    Canvas canvas;
    canvas.resize(100, 80);
    QStringList events;
    // `what` is captured by value because the returned lambda outlives this call; `events` is
    // shared by reference, which puts all signals in one ordered list.
    const auto record = [&](const char* what) {
        return [&events, what](QPoint p) { events << QString("%1 %2,%3").arg(what).arg(p.x()).arg(p.y()); };
    };
    QObject::connect(&canvas, &Canvas::mouseDown, record("down"));
    QObject::connect(&canvas, &Canvas::mouseDrag, record("drag"));
    QObject::connect(&canvas, &Canvas::mouseUp, record("up"));
    QObject::connect(&canvas, &Canvas::mouseMove, record("move"));
    QObject::connect(&canvas, &Canvas::mouseExit, [&] { events << "exit"; });

    QTest::mousePress(&canvas, Qt::LeftButton, {}, {10, 10});
    move(&canvas, {-5, 120}, Qt::LeftButton); // a drag may leave the canvas
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, {-5, 120});
    // The same kind of event as the drag above, but with no button held it must come out as a
    // move.
    move(&canvas, {20, 30}, Qt::NoButton);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&canvas, &leave);
    EXPECT_EQ(events, QStringList({"down 10,10", "drag -5,120", "up -5,120", "move 20,30", "exit"}));
}

TEST(Canvas, AKeyItDoesNotConsumeGoesOnToTheWindow)
{
    KeyWindow window;
    auto* canvas = new Canvas(&window);
    canvas->setFocusPolicy(Qt::StrongFocus);
    window.show();
    canvas->setFocus();
    QStringList seen;
    // Returning true consumes the key. Here "a" stops at the canvas, while "b" gives false and
    // goes on to the window, so both are seen but only "b" is reached.
    canvas->onKeyDown = [&](const QString& key) {
        seen << key;
        return key != "\t" && key != "b";
    };
    QTest::keyClick(canvas, Qt::Key_A);
    QTest::keyClick(canvas, Qt::Key_B);
    EXPECT_EQ(seen, QStringList({"a", "b"}));
    EXPECT_EQ(window.reached, QStringList({"b"}));
}

TEST(Canvas, WhileDisabledClicksGoThroughToWhatLiesBelow)
{
    QWidget window;
    auto* below = new QPushButton(&window);
    below->setGeometry(0, 0, 50, 50);
    // Created after the button, the canvas lies above it in the same rectangle.
    auto* canvas = new Canvas(&window);
    canvas->setGeometry(0, 0, 50, 50);
    window.show();
    QSignalSpy pressed(canvas, &Canvas::mouseDown);
    QSignalSpy clicked(below, &QPushButton::clicked);

    canvas->setEnabled(false);
    // The click is given to the native window, not to a widget, so that Qt itself picks the
    // receiver; a click sent to the canvas would skip that choice.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(pressed.size(), 0);
    canvas->setEnabled(true);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(pressed.size(), 1);
}
