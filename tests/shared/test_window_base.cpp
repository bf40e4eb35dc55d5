// The window base: the close goes to the window's rules with the quit state,
// the activation to the UI-block check and the window's own work, `place`
// sets name, rectangle, locks and tab order, and a window returns to its
// design state in one call.
#include "shared/quit_state.h"
#include "shared/window_base.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Probe : public WindowBase<Probe, QMainWindow> {
public:
    QLineEdit* field;
    QCheckBox* box;
    QPushButton* corner;
    QList<bool> closings;
    bool refuse = false;
    int activations = 0;

private:
    friend WindowBase;
    Probe()
    {
        setObjectName("Probe");
        setCentralWidget(new QWidget(this));
        centralWidget()->resize(200, 100);
        lockEdges({200, 100});
        corner = place(new QPushButton("ok"), "corner", {150, 70, 40, 20}, EdgeLocks::LockRight | EdgeLocks::LockBottom, 2);
        box = place(new QCheckBox("on"), "box", {10, 40, 80, 20}, kLeftTop, 1);
        field = place(new QLineEdit("design"), "field", {10, 10, 100, 20}, kLeftTop, 0);
        applyTabOrder();
        makeLabBlockUI();
    }
    bool Event_CancelClosing(bool appQuitting) override
    {
        closings << appQuitting;
        if (!refuse)
            dropInstance();
        return refuse;
    }
    void Event_Activated() override { ++activations; }
};

// The next control Tab reaches.
QWidget* nextTab(QWidget* w)
{
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

} // namespace

TEST(WindowBase, PlaceNamesLocksAndOrdersTheControls)
{
    Probe& p = Probe::instance();
    EXPECT_EQ(p.findChild<QLineEdit*>("field"), p.field);
    EXPECT_EQ(p.field->parentWidget(), p.centralWidget());
    EXPECT_EQ(nextTab(p.field), p.box);
    EXPECT_EQ(nextTab(p.box), p.corner);
    p.show();
    p.resize(p.size() + QSize(100, 50));
    QCoreApplication::processEvents();
    // The corner keeps its distances to the right and bottom edges it is locked to.
    const QSize content = p.centralWidget()->size();
    EXPECT_GT(content.width(), 200);
    EXPECT_EQ(p.corner->geometry(), QRect(content.width() - 50, content.height() - 30, 40, 20));
    EXPECT_EQ(p.field->geometry(), QRect(10, 10, 100, 20));
    EXPECT_EQ(p.LabBlockUI.size(), 2);
    p.close();
}

TEST(WindowBase, TheCloseGoesToTheWindowsRulesWithTheQuitState)
{
    Probe* first = &Probe::instance();
    first->refuse = true;
    EXPECT_FALSE(first->close());
    QuitState::appQuitting = true;
    EXPECT_FALSE(first->close());
    QuitState::appQuitting = false;
    EXPECT_EQ(first->closings, QList<bool>({false, true}));
    first->refuse = false;
    EXPECT_TRUE(first->close());
    // The window gave itself up: the next use makes another.
    EXPECT_NE(&Probe::instance(), first);
    Probe::instance().close();
}

TEST(WindowBase, AnActivationRunsTheWindowsOwnWork)
{
    Probe& p = Probe::instance();
    p.show();
    p.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
    EXPECT_EQ(p.activations, 1);
    p.close();
}

TEST(WindowBase, AWindowReturnsToItsDesignStateInOneCall)
{
    Probe& p = Probe::instance();
    p.field->setText("typed");
    p.field->setToolTip("changed");
    p.box->setChecked(true);
    p.box->setEnabled(false);
    p.corner->setText("busy");
    p.corner->hide();
    p.corner->move(0, 0);
    int toggles = 0;
    QObject::connect(p.box, &QCheckBox::toggled, [&] { ++toggles; });
    p.returnToDesign();
    EXPECT_EQ(p.field->text(), "design");
    EXPECT_TRUE(p.field->toolTip().isEmpty());
    EXPECT_FALSE(p.box->isChecked());
    EXPECT_TRUE(p.box->isEnabled());
    EXPECT_EQ(p.corner->text(), "ok");
    EXPECT_FALSE(p.corner->isHidden());
    EXPECT_EQ(p.corner->geometry(), QRect(150, 70, 40, 20));
    EXPECT_EQ(toggles, 0) << "no handler acts";
    p.close();
}
