#include "shared/fncts_windows.h"
#include "shared/window_extensions.h"
#include "shared/fncts_sheets.h"
#include "support/test_dialogs.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<QWidget> window(const QString& title)
{
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(title);
    w->resize(120, 80);
    // Windows open with their UI-block labels, which puts them in the list.
    Fncts::CreerLabBlockUI(w.get());
    return w;
}

} // namespace

TEST(Windows, OpacityIsPassedOnAndKeepsTheWindowShown)
{
    auto w = window("Veil");
    w->show();
    struct Case { float set, got; };
    for (const Case& c : {Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f},
                          Case{0.0f, 0.0f}}) {
        WindowExtensions::Opacity_f(w.get(), c.set);
        EXPECT_NEAR(WindowExtensions::Opacity_f(w.get()), c.got, 1.0 / 255) << c.set;
    }
    EXPECT_TRUE(w->isVisible());
}

TEST(Windows, CtrlFenetrOuvNamesEveryWindowOutsideTheList)
{
    const QList<QWidget*> before = Fncts::appWindows();
    auto main = window("Lumarind-Main");
    main->show();
    QList<QWidget*> allowed = before;
    allowed << main.get();
    QMenu menu;          // popups are not windows
    QPushButton button(main.get()); // nor are controls
    Fncts::CtrlFenetrOuv(allowed);
    EXPECT_TRUE(TestDialogs::current().messages.isEmpty());

    auto beta = window("Beta");
    auto untitled = window("");
    auto alpha = window("Alpha"); // hidden windows count too
    beta->show();
    untitled->show();
    Fncts::CtrlFenetrOuv(before);
    ASSERT_EQ(TestDialogs::current().messages.size(), 1);
    EXPECT_EQ(TestDialogs::current().messages[0],
              "Error ! Please contact the authors, CtrlFenetrOuv, Those windows shouldn't be already opened:"
              "\n \u2022 'Lumarind-Main'\n \u2022 'Beta'\n \u2022 ''\n \u2022 'Alpha'");
    EXPECT_TRUE(alpha->isHidden());
    EXPECT_TRUE(beta->isVisible());
}

TEST(Windows, AppliAuPplanActivatesTheProgram)
{
    Fncts::AppliAuPplan(); // no window shown: nothing to do

    auto a = window("A");
    auto b = window("B");
    a->show();
    b->show();
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.get()));
    // The active window stays the one brought forward, not the first shown.
    Fncts::AppliAuPplan();
    QCoreApplication::processEvents(); // an activation it asked for arrives
    EXPECT_EQ(QApplication::activeWindow(), b.get());
    EXPECT_FALSE(a->isActiveWindow());

    // Hiding the active window leaves the program without one: the first
    // shown window is brought forward.
    b->hide();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(nullptr), 5000);
    Fncts::AppliAuPplan();
    EXPECT_TRUE(QTest::qWaitForWindowActive(a.get()));
}
