// The menu commands: the common guard, the help dialog, the donation and
// update items, the preferences command and the window commands.
#include "app/menu_commands.h"
#include "app_fixture.h"
#include "shared/fncts_windows.h"
#include "mainwin/about_closer.h"
#include "platform/file_viewer.h"
#include "shared/fncts_text.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "shared/maker_site.h"
#include "shared/widgets/disclosure_triangle.h"
#include "support/fake_system.h"
#include "support/temp_tree.h"
#include "support/scoped_install.h"

#include <QAction>
#include <QTest>
#include <QWindow>

namespace {

class OpenedUrls final : public Platform::FileViewer {
public:
    void showItem(const QUrl&, std::function<void()>) override {}
    bool open(const QUrl& url) override { return opened << url.toString(), true; }
    QStringList opened;

private:
    ScopedInstall<Platform::FileViewer> m_installed{Platform::installFileViewer, this};
};

// The item chosen from the menu, after the menu bar has enabled its items.
void choose(const char* item)
{
    App::instance().Event_MenuBarSelected();
    MenuBar1::instance().lookup(QLatin1String(item))->trigger();
}

// Keys held on the keyboard while the object lives.
class Held {
public:
    Held(QWidget* w, std::initializer_list<Qt::Key> keys) : m_window(w->windowHandle()), m_keys(keys)
    {
        Qt::KeyboardModifiers mods;
        for (Qt::Key k : m_keys) {
            mods |= k == Qt::Key_Shift ? Qt::ShiftModifier : Qt::AltModifier;
            QTest::keyPress(m_window, k, mods);
        }
    }
    ~Held()
    {
        for (Qt::Key k : m_keys)
            QTest::keyRelease(m_window, k, Qt::NoModifier);
    }

private:
    QWindow* m_window;
    QList<Qt::Key> m_keys;
};

} // namespace

class MenuCommandsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        MenuCommands::addMenuHandlers();
        Fncts::DrapMenu = true;
        Fncts::AinitProg = true;
    }
    OpenedUrls urls;
};

TEST_F(MenuCommandsTest, ADisabledItemDoesNothingAndCountsAsHandled)
{
    Fncts::DrapMenu = false;
    choose("WinGalr1erPlan");
    choose("AppleDon");
    EXPECT_FALSE(WinGalr::instance().isVisible());
    EXPECT_FALSE(app().DejaDonne);
    EXPECT_TRUE(urls.opened.isEmpty());
    EXPECT_TRUE(MenuCommands::AppleDon_Action());

    Fncts::DrapMenu = true;
    choose("WinGalr1erPlan");
    EXPECT_TRUE(WinGalr::instance().isVisible());
    EXPECT_EQ(current(), "WinGalr");
}

TEST_F(MenuCommandsTest, TheWindowCommandsBringTheirWindowForwardOrHideTheCurrentOne)
{
    struct Case { const char* item; const char* window; };
    for (const Case c : {Case{"WinCapt1erPlan", "WinCapt"}, Case{"WinGalr1erPlan", "WinGalr"},
                         Case{"WinCoord1erPlan", "WinMain"}}) {
        for (QWidget* w : mains())
            w->hide();
        // Another window is current, as the "bring forward" items require.
        app().MngFenetr(QString(), QString(c.window) == "WinMain" ? 2 : 0, false, false);
        choose(c.item);
        EXPECT_EQ(current(), c.window) << c.item;
        EXPECT_TRUE(mains().at(QStringList({"WinMain", "WinCapt", "WinGalr"}).indexOf(c.window))->isVisible()) << c.item;
    }

    // Closing the current window shows the next of the cycle.
    WinGalr::instance().hide();
    WinCapt::instance().hide();
    choose("WinFermerFenetr");
    EXPECT_FALSE(WinMain::instance().isVisible());
    EXPECT_TRUE(WinCapt::instance().isVisible());
}

TEST_F(MenuCommandsTest, TheHelpDialogNamesTheProductTheBuildAndItsDate)
{
    const QString text = MenuCommands::helpMessage();
    EXPECT_TRUE(text.contains("Lumarind"));
    EXPECT_TRUE(text.contains(Localisation::Menu_AppleApropos()));
    EXPECT_TRUE(text.contains(Fncts::TypeCompil(Fncts::FracTexte(Localisation::Txt_AideNonDispo(), 4))));
    EXPECT_TRUE(text.contains(QString::fromUtf8("2026-06-17\u00A012:10\u00A0CET")));
    EXPECT_TRUE(text.endsWith(Fncts::FracTexte(Localisation::Txt_AideNonDispo(), 6)));

    TestDialogs::current().messageAnswers = {MessageAnswer::Alternate, MessageAnswer::Cancel};
    choose("AideAide");
    ASSERT_EQ(TestDialogs::current().messageRequests.size(), 1);
    const MessageRequest& r = TestDialogs::current().messageRequests.first();
    EXPECT_EQ(r.message, text);
    EXPECT_EQ(r.actionCaption, Localisation::Btn_LireAbout());
    EXPECT_EQ(r.cancelCaption, Localisation::Btn_Fermer());
    EXPECT_EQ(r.alternateCaption, Localisation::Btn_FAQ());
    EXPECT_EQ(urls.opened, QStringList({MakerSite::url("/Kwelt/PgAide/Lumarind_FAQ.html").toString()}));

    choose("AideAide"); // closed: nothing opens
    EXPECT_EQ(urls.opened.size(), 1);

    AboutCloser about;
    TestDialogs::current().messageAnswers = {MessageAnswer::Action};
    choose("AideAide");
    EXPECT_EQ(about.shown, QStringList({"plain"}));
    EXPECT_EQ(urls.opened.size(), 1);
}

TEST_F(MenuCommandsTest, TheDonationItemRemembersTheDonationAndOpensItsPage)
{
    choose("AppleDon");
    EXPECT_TRUE(app().DejaDonne);
    EXPECT_EQ(urls.opened, QStringList({MakerSite::url("/site/PayPage.html?Lumarind").toString()}));
}

// Ctrl+W closes the window that has the focus, and Esc the preferences:
// the viewer behind them stays.
TEST_F(MenuCommandsTest, CloseWindowAndEscCloseTheFocusedWindowOnly)
{
    WinCapt& viewer = WinCapt::instance();
    WinPref& prefs = WinPref::instance();
    viewer.show();
    app().MngFenetr("WinCapt", 0, false, false);
    const auto showPrefs = [&] {
        prefs.show();
        QApplication::setActiveWindow(&prefs);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&prefs));
    };
    for (const QKeySequence key : {QKeySequence("Ctrl+W"), QKeySequence(Qt::Key_Escape)}) {
        showPrefs();
        QTest::keySequence(&prefs, key);
        EXPECT_FALSE(prefs.isVisible()) << key.toString().toStdString();
        EXPECT_TRUE(viewer.isVisible()) << key.toString().toStdString();
    }
    // Esc is no close key for a main window; Ctrl+W hides the focused one.
    QApplication::setActiveWindow(&viewer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_TRUE(viewer.isVisible());
    QTest::keySequence(&viewer, QKeySequence("Ctrl+W"));
    EXPECT_FALSE(viewer.isVisible());
}

TEST_F(MenuCommandsTest, ThePreferencesCommandShowsThePreferencesOrWithShiftOptionTheirFolder)
{
    FakeSystem system(1000, 1);
    WinMain& m = WinMain::instance();
    WinPref& p = WinPref::instance();
    m.show();

    // Shift and Option: the folder opens, or a beep when there is none.
    TempTree tree;
    {
        Held keys(&m, {Qt::Key_Shift, Qt::Key_Alt});
        Fncts::DossierPref = FolderItem(tree.path());
        choose("ApplePrefs");
        EXPECT_EQ(urls.opened, QStringList({QUrl::fromLocalFile(tree.path()).toString()}));
        Fncts::DossierPref = FolderItem(tree.path("missing"));
        choose("ApplePrefs");
        EXPECT_EQ(system.beeps.size(), 1);
        EXPECT_FALSE(p.isVisible());
    }

    // Otherwise the folded triangle opens and will fold again; the window
    // comes beside the viewer.
    {
        Held keys(&m, {Qt::Key_Shift}); // Shift alone is the plain command
        m.DisclosTriang->setValue(false);
        WinCapt::instance().move(100, 200);
        choose("ApplePrefs");
    }
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(m.DisclosTriang->value());
    EXPECT_TRUE(p.DpRabaissDisclosTriang);
    EXPECT_EQ(p.pos(), WinCapt::instance().pos() + QPoint(60, 20));

    // A visible window is only brought forward.
    p.move(10, 10);
    p.DpRabaissDisclosTriang = false;
    choose("ApplePrefs");
    EXPECT_EQ(p.pos(), QPoint(10, 10));
    EXPECT_FALSE(p.DpRabaissDisclosTriang);
}

// A window shown on a command takes the focus, and a tool window without a
// parent stands over the program's window the user was in, not over X11's
// hidden leader window (where window managers leave the focus behind).
TEST_F(MenuCommandsTest, AWindowShownOnACommandIsActiveAndStandsOverTheUsersWindow)
{
    WinMain& palette = WinMain::instance();
    palette.show();
    QApplication::setActiveWindow(&palette);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&palette));
    QTest::keySequence(&palette, QKeySequence("Ctrl+,"));
    WinPref& prefs = WinPref::instance();
    ASSERT_TRUE(prefs.isVisible());
    EXPECT_EQ(prefs.windowHandle()->transientParent(), palette.windowHandle());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(&prefs), 5000);
    prefs.close();

    // The same through the window list when no window of the program is active.
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(Fncts::shownWindow(), &palette);
    EXPECT_EQ(Fncts::shownWindow(&palette), nullptr);
}

TEST_F(MenuCommandsTest, ClearErasesTheVeilsShape)
{
    WinTransp& veil = WinTransp::instance();
    veil.EffDessForm(50, 60, true, true, true, false, false);
    veil.DrapDess = true; // a shape is drawn
    WinMain::instance().SegButtFront->setSelected(0, true); // the veil is shown
    choose("EditClear");
    EXPECT_EQ(veil.request.P_Xnbre, 20);
    EXPECT_EQ(veil.request.P_Ynbre, 20);
    EXPECT_FALSE(veil.request.P_DrapCentre || veil.request.P_DrapCarre || veil.request.P_DrapOval
                 || veil.request.P_DrapQueDepl);
    EXPECT_TRUE(veil.request.P_DrapQueEff);
}
