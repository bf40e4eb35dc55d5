// The preferences as values: the file's text of a set of settings and what
// it reads back, the preferences window storing its options, and the
// readers in other windows taking them from there.
#include "appcore/menu_items.h"
#include "capture/capture_fixture.h"
#include "prefs/prefs_file.h"
#include "support/temp_tree.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>

namespace {

// Every value away from its default.
Prefs::Settings unusual(const TempTree& tree)
{
    Prefs::Settings s;
    // The text form of a date ends at whole seconds, so milliseconds here would be lost and the
    // comparison after reading back would fail.
    s.launchDate = QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58));
    s.donated = true;
    s.helpTags = false;
    s.volume = 37;
    s.frontWindow = QStringLiteral("WinCapt");
    s.captureFolder = FolderItem(tree.path("Shots"));
    s.magnifier = FolderItem(tree.path("zoom"));
    // The negative coordinate is written as "12,-3", and the reader has to take the sign back in.
    s.keyViewerPlace = {12, -3};
    s.keyViewerShown = true;
    // Filled by position, so two neighbouring bools swapped would still compile. The 7 is a row of
    // the delay menu, not seconds: the rows count down from 8, so row 7 means one second.
    s.options = {2, true, false, 7, false, true, true, true};
    s.palette = {true, true, 44, true, true, FolderItem(tree.path("back.png")), QStringLiteral("&c01020300")};
    s.viewer = {3, QStringLiteral("&cC8643200")};
    // The theme's name holds the separator " :@: " itself. The reader has to end the key at the
    // first separator and keep the rest whole, or the name would come back cut.
    s.gallery = {QStringLiteral("44,120,50,150,150,*,0"), QStringLiteral("Thème :@: été"), true, 1, false, false,
                 FolderItem(tree.path("Web")), FolderItem(tree.path("a.jpg")), FolderItem(tree.path("list.txt"))};
    return s;
}

// Drops the leading slash, turns the others into colons and puts "Root:" in front: "/tmp/t/zoom"
// becomes "Root:tmp:t:zoom". The path has to be absolute, because its first character is dropped
// unlooked at. For a folder the caller adds the closing colon.
QString pathForm(const TempTree& tree, const QString& name)
{
    return "Root:" + tree.path(name).mid(1).replace('/', ':');
}

} // namespace

TEST(SettingsFile, TheFortyLinesOfASetOfSettingsReadBackToThem)
{
    TempTree tree;
    tree.folder("Shots");
    tree.folder("Web");
    for (const char* name : {"zoom", "back.png", "a.jpg", "list.txt"})
        tree.file(name, "x");
    const Prefs::Settings s = unusual(tree);
    // Each window has numbers of its own, so a place read back into the wrong window shows up.
    const Prefs::Places places{{300, 100}, {20, 90, 200, 150}, true, {5, 70, 640, 480}, {10, 80, 700, 500}};

    const QString text = Prefs::fileText(s, places);
    const QString expected = QStringList{
        "Date Launch :@: 2025-12-31 23:59:58", "Deja Envoye Don 01 :@: True", "Auto Check Update :@: True",
        "Afficher HelpTag :@: False", "Volume Sonore :@: 37", "Nom Fenetre 1er plan :@: WinCapt",
        "Lancement Fenetre :@: 2", "Aff Une Fenetre :@: True", "Chemin DossImgCapt :@: " + pathForm(tree, "Shots") + ":",
        "Aff FichImg ap Enreg :@: False", "Delai avant capture :@: 7", "Jouer Son Capt :@: False",
        "Pas Capt Ombre :@: True", "Capt Curseur :@: True", "Fenetre WinMain :@: 300,100", "BevButt Front :@: True",
        "Disclos Triangle :@: True", "Slider Transp :@: 44", "WinTransp PleinEcran :@: True",
        "Fenetre WinTransp :@: 20,90,200,150", "Lancer Loupe :@: True", "Quitter Loupe :@: True",
        "Chemin Loupe :@: " + pathForm(tree, "zoom"), "Chemin Image Fond :@: " + pathForm(tree, "back.png"),
        "Couleur WT_Rect :@: &c01020300", "Fenetre WinKey :@: 12,-3", "Fenetr Key Aff :@: True",
        "Fenetre WinCapt :@: 5,70,640,480", "Ind Ext ImgCapt :@: 3", "Couleur WC_Rect :@: &cC8643200",
        "Fenetre WinGalr :@: 10,80,700,500", "Largeur Col ListFimg :@: 44,120,50,150,150,*,0",
        "Der Theme select :@: Thème :@: été", "Ajouter Images Originales :@: True", "Date Modif ou Creat :@: 1",
        "Ouvre Navigateur Ap Creat :@: False", "Update Gallery :@: False",
        "Chemin DossDestGal :@: " + pathForm(tree, "Web") + ":",
        "Chemin DerFimgSelect :@: " + pathForm(tree, "a.jpg"), "Chemin DerFalbSelect :@: " + pathForm(tree, "list.txt")}
                                 .join('\n')
                             + '\n';
    EXPECT_EQ(text, expected);

    // The last newline comes off first; split() would otherwise hand over an empty forty-first
    // line.
    const Prefs::FileContents read = Prefs::fromLines(text.chopped(1).split('\n'));
    EXPECT_EQ(read.settings, s);
    EXPECT_EQ(read.places, places);
}

TEST(SettingsFile, NoLinesGiveTheDefaultsButAnUsableMagnifierAndBackground)
{
    const Prefs::FileContents read = Prefs::fromLines({});
    Prefs::Settings expected;
    // These two do not come back as plain defaults, so the read values are copied over to take
    // them out of the whole comparison. The last two checks look at them on their own.
    expected.magnifier = read.settings.magnifier;
    expected.palette.background = read.settings.palette.background;
    EXPECT_EQ(read.settings, expected);
    EXPECT_EQ(read.places, Prefs::Places{});
    EXPECT_FALSE(read.settings.magnifier.isNil());
    EXPECT_EQ(read.settings.palette.background.path(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

class PreferencesOptions : public AppFixture {};

// Each option control stores its changes, the user's and the program's, in
// the options; loading settings shows them.
TEST_F(PreferencesOptions, TheWindowStoresEveryOptionAndShowsLoadedOnes)
{
    WinPref& p = WinPref::instance();
    struct Box { QCheckBox* box; bool Prefs::Options::*option; };
    for (const Box b : {Box{p.CheckBoxUneFenetr, &Prefs::Options::oneWindow},
                        Box{p.CheckBoxAffApEnreg, &Prefs::Options::revealAfterSave},
                        Box{p.CheckBoxCaptSon, &Prefs::Options::captureSound},
                        Box{p.CheckBoxCaptPasOmbre, &Prefs::Options::noShadow},
                        Box{p.CheckBoxCaptCurseur, &Prefs::Options::cursor},
                        Box{p.CheckBoxAutoUpdt, &Prefs::Options::autoUpdate}}) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        EXPECT_EQ(Prefs::options().*b.option, b.box->isChecked());
        QTest::mouseClick(b.box, Qt::LeftButton, {}, QPoint(6, b.box->height() / 2));
        EXPECT_EQ(Prefs::options().*b.option, b.box->isChecked());
        // The click flips the box once, so differing from the default now also proves that the
        // option started at its default.
        EXPECT_NE(Prefs::options().*b.option, Prefs::Options{}.*b.option);
    }
    // Changes made by the program have to be stored like clicks. Row 0 is the longest delay, 8
    // seconds.
    p.PopMenuDelaiAvCapt->setCurrentIndex(0);
    p.PopMenuFenetr->setCurrentIndex(3);
    EXPECT_EQ(Prefs::options().delaySeconds(), 8);
    EXPECT_EQ(Prefs::options().launchRow, 3);

    Prefs::Settings loaded;
    loaded.options = {1, true, false, 6, false, true, false, true};
    loaded.helpTags = false;
    loaded.volume = 12;
    p.loadSettings(loaded);
    // The controls store what they are set to while loading, so the whole set is compared: a
    // control writing back a stale value would show here. Delay row 6 appears as "2", which is 8 -
    // 6.
    EXPECT_EQ(Prefs::options(), loaded.options);
    EXPECT_EQ(p.PopMenuFenetr->currentIndex(), 1);
    EXPECT_EQ(p.PopMenuDelaiAvCapt->currentText(), "2");
    EXPECT_TRUE(p.CheckBoxUneFenetr->isChecked());
    EXPECT_FALSE(p.CheckBoxAffApEnreg->isChecked());
    EXPECT_TRUE(p.CheckBoxAutoUpdt->isChecked());
    EXPECT_FALSE(p.CheckBoxAffHlpTg->isChecked());
    EXPECT_EQ(p.SliderVol->value(), 12);
}

// The capture's road takes its options from the options themselves, whatever
// the hidden window's controls show.
class OptionsReaders : public StandInCaptureFixture {};

TEST_F(OptionsReaders, TheCaptureTakesItsOptionsFromTheOptions)
{
    WinPref& p = WinPref::instance();
    struct Case { QAction* (*item)(); bool noShadow; bool cursor; bool sound; QStringList letters; };
    // The letters follow the options: "o" for no shadow, "x" for no sound, "C" for the cursor. The
    // second case has the cursor on but no "C", as a window capture leaves it out, and the last
    // has no shadow set but no "o", as that concerns windows alone.
    for (const Case& c : {Case{CaptFenetr, true, false, true, {"-iow"}}, Case{CaptFenetr, false, true, false, {"-iwx"}},
                         Case{CaptTtEcr, false, true, true, {"-C"}}, Case{CaptTtEcrDiff, true, false, true, {}}}) {
        SCOPED_TRACE(c.item()->objectName().toStdString());
        for (QCheckBox* box : {p.CheckBoxCaptPasOmbre, p.CheckBoxCaptCurseur, p.CheckBoxCaptSon}) {
            // With its signals blocked the box changes what it shows without storing it, so
            // control and option can disagree.
            const QSignalBlocker quiet(box);
            box->setChecked(!box->isChecked());
        }
        Prefs::options().noShadow = c.noShadow;
        Prefs::options().cursor = c.cursor;
        Prefs::options().captureSound = c.sound;
        // Row 6 is a delay of 8 - 6 = 2 seconds. The delayed command alone takes it up; the others
        // expect 0 below.
        Prefs::options().delayRow = 6;
        // A disabled QAction ignores trigger(), so the flag is raised and the menu bar event sent
        // before the item is used.
        Fncts::DrapMenu = true;
        app().Event_MenuBarSelected();
        c.item()->trigger();
        app().CmdShellCaptEcrB();
        EXPECT_EQ(app().ThrPn1, c.item == CaptTtEcrDiff ? 2 : 0);
        runHelper();
        EXPECT_EQ(helperArguments(), c.letters + QStringList{captureFile()});
        capt().DrapSauverImg = false;
    }
}
