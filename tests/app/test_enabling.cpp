// Controls and menu items follow the UI-free flag and the current state.
#include "appcore/menu_items.h"
#include "app_fixture.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/disclosure_triangle.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// The main window's controls of the enabling table, the swatch aside.
QList<QWidget*> tableControls()
{
    WinMain& m = WinMain::instance();
    return {m.SegButtFront, m.PushButtImgFd, m.DisclosTriang, m.SliderTransp,
            m.PushButtSelColRect, m.CheckBoxLcLoupe, m.CheckBoxQtLoupe};
}

QStringList enabledCommands()
{
    QStringList names;
    for (const MenuEntry& e : MenuBar1::instance().entries())
        if (!e.autoEnabled && e.action->isEnabled())
            names << e.name;
    return names;
}

void openMenu(int index)
{
    QMenu* menu = MenuBar1::instance().menus().at(index);
    menu->popup(QPoint(0, 0));
    menu->hide();
}

} // namespace

using EnablingTest = AppFixture;

TEST_F(EnablingTest, TheFlagDownDisablesTheMainWindowControlsAndHidesTheSwatch)
{
    WinMain& m = WinMain::instance();
    m.show();
    m.CheckBoxLcLoupe->setChecked(true);
    app().EnableMenuBoutons();
    for (QWidget* w : tableControls())
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(m.CanvSelColRect->isVisible());

    Fncts::DrapMenu = true;
    app().EnableMenuBoutons();
    for (QWidget* w : tableControls())
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(m.CanvSelColRect->isVisible());

    // The quit-magnifier box needs the open-magnifier box.
    m.CheckBoxLcLoupe->setChecked(false);
    app().EnableMenuBoutons();
    EXPECT_FALSE(m.CheckBoxQtLoupe->isEnabled());
    EXPECT_TRUE(m.CheckBoxLcLoupe->isEnabled());
}

TEST_F(EnablingTest, MenuItemsFollowTheFlagAndTheStateWhenAMenuOpens)
{
    // No item works before its handler is bound.
    Fncts::DrapMenu = true;
    openMenu(0);
    QStringList bound;
    for (const MenuEntry& e : MenuBar1::instance().entries())
        if (!e.autoEnabled && app().hasMenuHandler(e.name))
            bound << e.name;
    bound.removeOne("CaptWinTransp"); // it also needs the veil on screen
    EXPECT_EQ(enabledCommands(), bound);

    QStringList chosen;
    for (const MenuEntry& e : MenuBar1::instance().entries())
        if (!e.autoEnabled)
            app().AddMenuHandler(e.name, [&chosen, name = e.name] { return chosen << name, true; });

    Fncts::DrapMenu = false;
    WinCapt::instance().PushButtSaveFich->setEnabled(false);
    openMenu(2);
    EXPECT_EQ(enabledCommands(), QStringList());

    // Flag up, WinCapt current, veil hidden, no shape, no picture to save.
    Fncts::DrapMenu = true;
    app().MngFenetr(QString(), 1, false, false);
    openMenu(4);
    QStringList all;
    for (const MenuEntry& e : MenuBar1::instance().entries())
        if (!e.autoEnabled)
            all << e.name;
    for (const char* off : {"EditClear", "CaptWinTransp", "CaptEnreg", "CaptEnregSs", "WinCapt1erPlan"})
        all.removeOne(off);
    EXPECT_EQ(enabledCommands(), all);

    // Veil shown with a shape drawn, the mouse up; the save button on.
    WinMain::instance().SegButtFront->setSelected(0, true);
    WinTransp& veil = WinTransp::instance();
    veil.show();
    veil.DrapDess = true;
    veil.MouseDwn = false;
    WinCapt::instance().PushButtSaveFich->setEnabled(true);
    openMenu(1);
    for (const char* on : {"EditClear", "CaptWinTransp", "CaptEnreg", "CaptEnregSs"})
        EXPECT_TRUE(MenuBar1::instance().lookup(on)->isEnabled()) << on;

    // The save items copy the button even with the flag down.
    veil.MouseDwn = true;
    Fncts::DrapMenu = false;
    MenuBar1::instance().popupMenu()->popup(QPoint(0, 0));
    MenuBar1::instance().popupMenu()->hide();
    EXPECT_EQ(enabledCommands(), QStringList({"CaptEnreg", "CaptEnregSs"}));

    // A chosen item runs its own handler.
    Fncts::DrapMenu = true;
    openMenu(0);
    FichWinKey()->trigger();
    EXPECT_EQ(chosen, QStringList({"FichWinKey"}));
    veil.MouseDwn = false;
    veil.DrapDess = false;
}

TEST_F(EnablingTest, AShortcutRefreshesTheItemsBeforeItIsDispatched)
{
    QStringList chosen;
    app().AddMenuHandler("FichWinKey", [&chosen] { return chosen << "FichWinKey", true; });
    WinCapt& capt = WinCapt::instance();
    capt.show();
    QApplication::setActiveWindow(&capt);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&capt));

    Fncts::DrapMenu = false;
    openMenu(0); // leaves the item disabled
    Fncts::DrapMenu = true;
    QTest::keyClick(&capt, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(chosen, QStringList({"FichWinKey"}));

    Fncts::DrapMenu = false;
    QTest::keyClick(&capt, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(chosen.size(), 1);
}
