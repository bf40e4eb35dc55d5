// The program-wide opening: the palette's last layout touches, the screen and
// preferences-folder checks with their quit, the rectangle colour, the flags
// and the once-a-day update check.
#include "mainwin/about_closer.h"
#include "mainwin/launch_day.h"
#include "mainwin/quit_fixture.h"
#include "mainwin/recording_network.h"
#include "prefs/settings_snapshot.h"
#include "support/env_var.h"
#include "support/fake_system.h"
#include "support/temp_tree.h"

#include "platform/resources_folder.h"
#include "shared/fncts_text_pieces.h"
#include "shared/maker_site.h"
#include "shared/resources.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/segmented_button.h"
#include "support/scoped_install.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimeZone>

#include <cerrno>
#include <cstring>

namespace {

const QString kPrefsFolder = "data/fr.Brenvik.Lumarind Datas";

} // namespace

// A fake home, a screen of the test's size, the update check recorded, and
// the palette's layout and title given back afterwards for the other tests.
class OpeningTest : public QuitFixture {
protected:
    void SetUp() override
    {
        QuitFixture::SetUp();
        Fncts::DrapMenu = Fncts::AinitProg = false;
        WinMain& m = WinMain::instance();
        for (QWidget* w : m.findChildren<QWidget*>())
            m_geometry.insert(w, w->geometry());
        m_segmentWidth = m.SegButtFront->segmentWidth(0);
        m_title = m.windowTitle();
        m_captureFolderText = WinPref::instance().StTextCaptDossPath->text();
    }
    void TearDown() override
    {
        WinMain& m = WinMain::instance();
        m.SegButtFront->setSegmentWidth(0, m_segmentWidth);
        m.setWindowTitle(m_title);
        WinPref::instance().StTextCaptDossPath->setText(m_captureFolderText);
        for (auto it = m_geometry.cbegin(); it != m_geometry.cend(); ++it)
            it.key()->setGeometry(it.value());
        m_settings.restore();
        QuitFixture::TearDown();
    }

    void open() { WinMain::instance().Event_Opening(); }
    // The plain messages, without the preferences reader's report of the
    // windows that the test process holds already.
    static QStringList assertions()
    {
        QStringList shown = messages();
        shown.removeIf([](const QString& m) { return m.contains("CtrlFenetrOuv"); });
        return shown;
    }
    QString failureShown() const
    {
        const auto& r = TestDialogs::current().messageRequests;
        return r.isEmpty() ? QString() : r.first().message;
    }

    TempTree tree;
    EnvVar home{"HOME", tree.folder("home")};
    QString desktop = tree.folder("home/Desktop"); // where captures go without a folder of their own
    EnvVar data{"XDG_DATA_HOME", tree.path("data")};
    EnvVar config{"XDG_CONFIG_HOME", tree.path("config")};
    FakeSystem system{1000, 1};
    RecordingNetwork network;
    AboutCloser about;
    QRect screen{0, 0, 1024, 768};
    ScopedInstall<std::function<QRect()>> screenRect{WinMain::installScreenRect, [this] { return screen; }};

private:
    QHash<QWidget*, QRect> m_geometry;
    int m_segmentWidth = 0;
    QString m_title;
    QString m_captureFolderText;
    SettingsSnapshot m_settings; // what the preferences reader changes
};

TEST_F(OpeningTest, AScreenTooSmallForThePaletteEndsTheProgramWithoutAPreferencesFolder)
{
    for (const QSize size : {QSize(229, 400), QSize(400, 93)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        TestDialogs::current().clear();
        system.beeps.clear();
        exitCodes.clear();
        app().DrapOkQuit = false;
        screen = QRect(QPoint(0, 0), size);
        open();
        ASSERT_EQ(TestDialogs::current().messageRequests.size(), 1);
        const MessageRequest& r = TestDialogs::current().messageRequests.first();
        EXPECT_EQ(r.message, "Error ! Please contact the authors.\n \nThe screen size is too small.");
        EXPECT_EQ(r.actionCaption, Localisation::Btn_Quit());
        EXPECT_TRUE(r.cancelCaption.isEmpty());
        EXPECT_EQ(r.icon, MessageIcon::Stop);
        EXPECT_EQ(system.beeps.size(), 1);
        EXPECT_TRUE(about.shown.isEmpty());
        EXPECT_FALSE(QDir(tree.path(kPrefsFolder)).exists());
        EXPECT_TRUE(Fncts::DossierPref.isNil());
        EXPECT_FALSE(Fncts::AinitProg);
        letTimersRun();
        EXPECT_EQ(exitCodes, QList<int>({0}));
    }
}

TEST_F(OpeningTest, APreferencesFolderThatCannotBeMadeEndsTheProgram)
{
    tree.file("data"); // a file where the data folder should be
    open();
    EXPECT_EQ(failureShown(), "Error ! Please contact the authors.\n \nImpossible to create the Preferences folder.\n"
                                  + tree.path("data") + " : " + QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    letTimersRun();
    EXPECT_EQ(exitCodes, QList<int>({0}));
}

TEST_F(OpeningTest, AFirstLaunchOpensInitialisedWithoutAnUpdateCheck)
{
    screen = QRect(0, 0, 230, 94); // just large enough
    WinPref::instance().CheckBoxAutoUpdt->setChecked(true);
    app().ThrPn1 = 5;
    app().DrapOkQuit = true;
    open();
    EXPECT_TRUE(TestDialogs::current().messageRequests.isEmpty());
    EXPECT_TRUE(assertions().isEmpty());
    EXPECT_TRUE(QDir(tree.path(kPrefsFolder)).exists());
    EXPECT_TRUE(Fncts::DrapMenu);
    EXPECT_TRUE(Fncts::AinitProg);
    EXPECT_FALSE(app().DrapOkQuit);
    EXPECT_EQ(app().ThrPn1, -1);
    EXPECT_TRUE(network.requests.isEmpty()) << "the last launch defaults to this one";
    EXPECT_EQ(about.shown, QStringList({"plain"}));
    EXPECT_TRUE(Fncts::AlertVerAjour);

    WinMain& m = WinMain::instance();
    // Without preferences the gallery window is the launch window.
    EXPECT_EQ(current(), "WinGalr");
    EXPECT_TRUE(WinGalr::instance().isVisible());
    EXPECT_EQ(m.windowTitle(), "Lumarind-Mirevane");
    EXPECT_EQ(m.WT_RectColor, QColor(127, 0, 127));
    EXPECT_EQ(m.StTextCoordMouse->text(), Localisation::Txt_Attente());
    EXPECT_EQ(m.TimerAct->interval(), 10);
    EXPECT_FALSE(m.TimerAct->isActive());
    // The last layout touches: the slider 2 down and 4 up, the click catcher
    // over the whole window, the veil button as wide as its segment, which
    // loses 4 points, and the swatch inside its button.
    EXPECT_EQ(m.SliderTransp->y(), 37);
    EXPECT_EQ(m.CanvAppFront->y(), 0);
    EXPECT_EQ(m.SegButtFront->width(), 24);
    EXPECT_EQ(m.SegButtFront->segmentWidth(0), 20);
    EXPECT_EQ(m.CanvSelColRect->geometry(), QRect(142, 55, 20, 13));
    // The template popup was filled and its first row, the built-in grid, loaded.
    const WinGalr& g = WinGalr::instance();
    EXPECT_TRUE(g.PushButtPressPapList->isEnabled());
    EXPECT_EQ(g.PopMenuTheme->count(), 8);
    EXPECT_EQ(g.PopMenuTheme->currentIndex(), 0);
    EXPECT_EQ(g.DerTheme, ":Gallery Template GridG:");
    EXPECT_EQ(g.TxtGtypGal, "GridG");

    // Quitting from the menu ends it.
    MenuBar1::instance().lookup("FichierQuitter")->trigger();
    letTimersRun();
    EXPECT_EQ(exitCodes, QList<int>({0}));
}

// Servers and minimal installs have no Desktop folder: the first launch
// captures into the pictures folder, else the home, without a word.
TEST_F(OpeningTest, AFirstLaunchWithoutADesktopFolderCapturesIntoThePicturesOrTheHome)
{
    QDir(desktop).removeRecursively();
    const QString pictures = tree.folder("home/Pictures");
    for (const QString& expected : {pictures, tree.path("home")}) {
        SCOPED_TRACE(expected.toStdString());
        TestDialogs::current().clear();
        Fncts::AinitProg = false; // each round is a launch of its own
        app().DossImg = FolderItem();
        open();
        EXPECT_TRUE(assertions().isEmpty());
        EXPECT_TRUE(TestDialogs::current().messageRequests.isEmpty());
        EXPECT_EQ(app().DossImg.path(), expected);
        EXPECT_EQ(WinPref::instance().StTextCaptDossPath->text(), expected);
        QDir(pictures).removeRecursively();
        QFile::remove(tree.path(kPrefsFolder + "/Lumarind Prefs.txt"));
    }
}

TEST_F(OpeningTest, WithoutItsResourcesOneDialogSaysWhereItLookedAndNoGalleryIsMade)
{
    const QString empty = tree.folder("copied out/resources");
    ScopedInstall<QString> folder{Platform::installResourcesFolder, empty};
    const QString shown = Fncts::filledText(Localisation::Txt_RessManquantes(), empty);
    open();
    const auto& requests = TestDialogs::current().messageRequests;
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].message, shown);
    EXPECT_EQ(requests[0].explanation, Localisation::Txt_Reinstaller());
    EXPECT_TRUE(assertions().isEmpty());
    EXPECT_TRUE(Fncts::AinitProg) << "the rest of the program runs";

    // Generate says it again and asks for no destination.
    TestDialogs::current().clear();
    WinGalr::instance().PushButtGenerGal->click();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].message, shown);
    EXPECT_TRUE(TestDialogs::current().fileRequests.isEmpty());
    EXPECT_FALSE(app().GalEnCours);
}

TEST_F(OpeningTest, TheSavedRectangleColourIsUsedWithoutTransparency)
{
    WinMain& m = WinMain::instance();
    struct Case { const char* saved; QColor colour; int assertions; };
    for (const Case c : {Case{"&c11223300", QColor(0x11, 0x22, 0x33), 0}, Case{"&c11223380", QColor(0x11, 0x22, 0x33), 1},
                         Case{"not a colour", QColor(127, 0, 127), 0}}) {
        TestDialogs::current().clear();
        Fncts::AinitProg = false; // each round is a launch of its own
        tree.file(kPrefsFolder + "/Lumarind Prefs.txt", QByteArray("Couleur WT_Rect :@: ") + c.saved + '\n');
        open();
        EXPECT_EQ(m.WT_RectColor, c.colour) << c.saved;
        EXPECT_EQ(assertions().size(), c.assertions) << c.saved;
    }
}

TEST(LaunchDayTest, TheCheckDayIsTheUtcDay)
{
    const auto utc = [](const char* iso) { return QDateTime::fromString(iso, Qt::ISODate); };
    struct Case { const char* last; const char* now; bool later; };
    for (const Case c : {Case{"2026-03-01T23:59:00Z", "2026-03-02T00:01:00Z", true},
                         Case{"2026-03-01T23:59:00Z", "2026-03-02T02:01:00+02:00", true}, // the same moment abroad
                         Case{"2026-03-02T01:00:00Z", "2026-03-02T21:00:00Z", false},   // 20 hours, same day
                         Case{"2026-03-01T21:30:00Z", "2026-03-02T00:30:00+02:00", false}, // local days differ only
                         Case{"2026-03-03T08:00:00Z", "2026-03-02T08:00:00Z", false},   // last launch in the future
                         Case{"1969-12-31T23:59:00Z", "1970-01-01T00:01:00Z", true}}) {
        EXPECT_EQ(LaunchDay::isLaterDay(utc(c.last), utc(c.now)), c.later) << c.last << " -> " << c.now;
    }
    EXPECT_EQ(LaunchDay::dayNumber(utc("1970-01-02T00:00:00Z")), 1);
    EXPECT_EQ(LaunchDay::dayNumber(utc("1969-12-31T23:59:59Z")), -1);
}

TEST_F(OpeningTest, TheUpdateCheckIsSentSilentlyOnceTheUtcDayHasChanged)
{
    const auto utc = [](const char* iso) { return QDateTime::fromString(iso, Qt::ISODate); };
    WinMain& m = WinMain::instance();
    WinPref::instance().CheckBoxAutoUpdt->setChecked(true);
    app().DateDerLaunch = utc("2026-03-01T23:59:00Z");
    app().DateDuJour = utc("2026-03-02T00:01:00Z");
    m.checkUpdateOnce();
    ASSERT_EQ(network.requests.size(), 1);
    const QNetworkRequest& r = network.requests.first();
    EXPECT_EQ(r.url(), MakerSite::url("/Kwelt/NtVers/Lumarind_V.txt"));
    EXPECT_EQ(r.transferTimeout(), 10000);
    EXPECT_FALSE(Fncts::AlertVerAjour);

    app().DateDerLaunch = utc("2026-03-02T00:00:00Z");
    m.checkUpdateOnce();
    EXPECT_EQ(network.requests.size(), 1) << "same day";
    EXPECT_TRUE(Fncts::AlertVerAjour);

    WinPref::instance().CheckBoxAutoUpdt->setChecked(false);
    app().DateDerLaunch = utc("2026-02-01T00:00:00Z");
    m.checkUpdateOnce();
    EXPECT_EQ(network.requests.size(), 1) << "automatic check off";
}
