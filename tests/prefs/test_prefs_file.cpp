// The preferences file written at quitting and read at opening: its 40
// lines, the failures, the defaults and clamps of the reader, the repaired
// window places, a round trip and damaged files.
#include "gallery/window/list_box_fimg.h"
#include "prefs/prefs_fixture.h"

#include "appcore/prefs_format.h"
#include "shared/localisation.h"
#include "support/file_size_limit.h"
#include "shared/fncts_colour.h"
#include "shared/widgets/disclosure_triangle.h"
#include "shared/widgets/segmented_button.h"
#include "shared/window_extensions.h"
#include "support/log_capture.h"

#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QStandardPaths>

#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The order is part of the format: the first test compares line i of the file with entry i. The
// spellings are the file's own, irregular ones such as "Fenetr Key Aff" included, and changing one
// here would no longer match what is written.
const QStringList kKeys = {
    "Date Launch", "Deja Envoye Don 01", "Auto Check Update", "Afficher HelpTag", "Volume Sonore",
    "Nom Fenetre 1er plan", "Lancement Fenetre", "Aff Une Fenetre", "Chemin DossImgCapt", "Aff FichImg ap Enreg",
    "Delai avant capture", "Jouer Son Capt", "Pas Capt Ombre", "Capt Curseur", "Fenetre WinMain", "BevButt Front",
    "Disclos Triangle", "Slider Transp", "WinTransp PleinEcran", "Fenetre WinTransp", "Lancer Loupe",
    "Quitter Loupe", "Chemin Loupe", "Chemin Image Fond", "Couleur WT_Rect", "Fenetre WinKey", "Fenetr Key Aff",
    "Fenetre WinCapt", "Ind Ext ImgCapt", "Couleur WC_Rect", "Fenetre WinGalr", "Largeur Col ListFimg",
    "Der Theme select", "Ajouter Images Originales", "Date Modif ou Creat", "Ouvre Navigateur Ap Creat",
    "Update Gallery", "Chemin DossDestGal", "Chemin DerFimgSelect", "Chemin DerFalbSelect"};

// The start of the message only. A failed write adds a line with the path and the reason, as in
// "path : reason", which the tests append themselves. A failed read is compared with kReadFailure
// alone.
const QString kWriteFailure = "Error ! Please contact the authors.\nPrefsSauver, problem while writing file!";
const QString kReadFailure = "Error ! Please contact the authors.\nPrefsCharger, problem while reading file!";

// The magnifier expected when the preferences name none that exists: kmag where it is installed,
// otherwise xmag, which is named without looking whether it is there.
QString firstInstalledMagnifier()
{
    return QFileInfo::exists("/usr/bin/kmag") ? QStringLiteral("/usr/bin/kmag") : QStringLiteral("/usr/bin/xmag");
}

} // namespace

using PrefsFile = PrefsFileFixture;

TEST_F(PrefsFile, QuittingWritesTheFortyLinesInOrder)
{
    // An older file with a key that is not in the list and another volume. Saving has to replace
    // the whole file, so "Old Key" must be gone afterwards and not be carried along.
    writeFile("Old Key :@: 1\nVolume Sonore :@: 3\n");
    app().DossImg = FolderItem(tree.folder("Captures"));
    app().LoupeElt = FolderItem(tree.folder("Zoom.app"));
    app().WinKeyC = {-1, -1};
    Fncts::AffHelpTag = false;
    WinPref::instance().CheckBoxAffHlpTg->setChecked(true);
    // The value holds the separator itself and letters outside ASCII. It is written as it is,
    // without escaping, and the bytes checked below are its UTF-8 form.
    WinGalr::instance().DerTheme = QStringLiteral("Thème :@: été");
    WinGalr::instance().DerFimgSel = FolderItem();
    WinCapt::instance().PopMenuTypImg->setCurrentIndex(-1);

    app().PrefsSauver();

    const QByteArray bytes = fileBytes();
    ASSERT_TRUE(bytes.endsWith('\n'));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // The last line end is cut off first; splitting with it in place would give an empty
    // forty-first entry.
    const QStringList lines = QString::fromUtf8(bytes).chopped(1).split('\n');
    ASSERT_EQ(lines.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(lines[i].startsWith(kKeys[i] + " :@: ")) << i + 1 << ": " << lines[i].toStdString();
    EXPECT_EQ(lines[0], "Date Launch :@: 2026-03-14 09:26:53");
    EXPECT_EQ(written("Afficher HelpTag"), "False"); // the module flag, not the check box
    // Paths are written with colons under "Root:", so /tmp/t/Captures becomes Root:tmp:t:Captures:
    // with a colon at the end. The magnifier's path on the next line has none, although Zoom.app
    // is a folder here too.
    EXPECT_EQ(written("Chemin DossImgCapt"), "Root:" + tree.path("Captures").mid(1).replace('/', ':') + ":");
    EXPECT_EQ(written("Chemin Loupe"), "Root:" + tree.path("Zoom.app").mid(1).replace('/', ':'));
    EXPECT_EQ(written("Fenetre WinKey"), "-1,-1");
    EXPECT_EQ(written("Ind Ext ImgCapt"), "-1");
    // An item that is not set still gets its line, with nothing after the separator. A line left
    // out would make written() answer "<missing>" instead.
    EXPECT_EQ(written("Chemin DerFimgSelect"), "");
    EXPECT_TRUE(bytes.contains("Der Theme select :@: Th\xC3\xA8me :@: \xC3\xA9t\xC3\xA9\n"));
    EXPECT_EQ(written("Couleur WC_Rect"), Fncts::ColConvEcrire(WinCapt::instance().WC_RectColor));
    const QRect g = WinGalr::instance().geometry();
    EXPECT_EQ(written("Fenetre WinGalr"), QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    EXPECT_FALSE(bytes.contains("Old Key"));
    EXPECT_TRUE(sys.beeps.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrefsFile, NoPreferencesFolderMeansNothingIsWritten)
{
    // The folder does not exist, and the empty listing shows that saving does not create it. This
    // case is silent, unlike a write that fails.
    Fncts::DossierPref = FolderItem(tree.path("gone"));
    app().PrefsSauver();
    EXPECT_TRUE(tree.listing().isEmpty());
    EXPECT_TRUE(sys.beeps.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrefsFile, AFailedWriteBeepsThreeTimesAndLeavesWhatWasThere)
{
    // Writing a file below the preferences path makes that path a folder, which no save can
    // replace with a file. The file inside shows whether the folder was touched.
    tree.file("Lumarind Prefs.txt/inside", "kept");
    app().PrefsSauver();
    EXPECT_EQ(sys.beeps.size(), 3);
    EXPECT_EQ(messages(), QStringList{kWriteFailure + "\n" + prefsPath() + " : " + Localisation::Txt_EstDossier()});
    EXPECT_EQ(tree.listing(), (QStringList{"Lumarind Prefs.txt/", "Lumarind Prefs.txt/inside"}));
    QFile inside(tree.path("Lumarind Prefs.txt/inside"));
    ASSERT_TRUE(inside.open(QIODevice::ReadOnly));
    EXPECT_EQ(inside.readAll(), "kept");
}

TEST_F(PrefsFile, WhatIsNoWritableFileIsLeftAsItIsAndNamedWithWhy)
{
    const auto fifo = [this] { ASSERT_EQ(::mkfifo(QFile::encodeName(prefsPath()).constData(), 0600), 0); };
    const auto zero = [this] { tree.link("Lumarind Prefs.txt", "/dev/zero"); };
    // Here the path is a regular file that could be replaced through its folder, yet the missing
    // write permission has to be respected.
    const auto readOnly = [this] {
        writeFile("Volume Sonore :@: 30\n");
        ASSERT_TRUE(QFile::setPermissions(prefsPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    };
    // A link is named by what it leads to, which is what stands in the way.
    const struct {
        std::function<void()> make;
        QString where, why;
    } cases[] = {{fifo, prefsPath(), Localisation::Txt_EstTube()}, {zero, "/dev/zero", Localisation::Txt_EstPeriph()},
                 {readOnly, prefsPath(), Localisation::Txt_FichLectSeule()}};
    for (const auto& [make, where, why] : cases) {
        SCOPED_TRACE(why.toStdString());
        make();
        const QFileInfo before(prefsPath());
        // Beeps and messages add up over the test, so both are emptied before each case is
        // counted.
        sys.beeps.clear();
        TestDialogs::current().clear();
        app().PrefsSauver();
        EXPECT_EQ(sys.beeps.size(), 3);
        EXPECT_EQ(messages(), QStringList{kWriteFailure + "\n" + where + " : " + why});
        const QFileInfo after(prefsPath());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.permissions(), before.permissions());
        EXPECT_EQ(after.lastModified(), before.lastModified());
        EXPECT_EQ(tree.listing(), QStringList{"Lumarind Prefs.txt"}) << "nothing else written";
        QFile::setPermissions(prefsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The next case puts its own entry at the same path, so the path has to be free again.
        QFile::remove(prefsPath());
    }
}

TEST_F(PrefsFile, AWriteTheDiskRefusesNamesTheSystemsReason)
{
    writeFile("Volume Sonore :@: 30\n");
    {
        // The forty lines need far more than 64 bytes, so the write is cut off on the way. The
        // block ends the limit right after the save. The old file, 21 bytes long, must still be
        // whole, so the new text cannot have been written over it.
        const FileSizeLimit full(64);
        app().PrefsSauver();
    }
    EXPECT_EQ(sys.beeps.size(), 3);
    EXPECT_EQ(messages(), QStringList{kWriteFailure + "\n" + prefsPath() + " : " + QString::fromLocal8Bit(strerror(EFBIG))});
    EXPECT_EQ(fileBytes(), "Volume Sonore :@: 30\n");
    EXPECT_EQ(tree.listing(), QStringList{"Lumarind Prefs.txt"}) << "no temporary left";
}

TEST_F(PrefsFile, AFailedWriteAndItsAssertionReachTheLog)
{
    tree.file("Lumarind Prefs.txt/inside", "kept");
    LogCapture log;
    app().PrefsSauver();
    const QString why = prefsPath() + " : " + Localisation::Txt_EstDossier();
    EXPECT_TRUE(log.has("lumarind.files", "preferences not written: " + why))
        << log.lines("lumarind.files").join('\n').toStdString();
    // The log has the message on one line: the line ends of the dialog's text appear as " | ",
    // with the path and reason last. Comparing the whole list also shows that nothing else was
    // logged in this category.
    EXPECT_EQ(log.lines("lumarind"), QStringList{"lumarind: assertion: Error ! Please contact the authors. | "
                                                 "PrefsSauver, problem while writing file! | " + why});
}

TEST_F(PrefsFile, FirstLaunchGivesTheDefaults)
{
    WinPref& p = WinPref::instance();
    // These two controls get no default when there is no file, so their state is noted first and
    // has to be the same after loading.
    const bool autoUpdate = p.CheckBoxAutoUpdt->isChecked();
    const int delay = p.PopMenuDelaiAvCapt->currentIndex();
    // Set to the opposite of the default, so that the True seen below can only come from the
    // reading.
    Fncts::AffHelpTag = false;

    // True means that no preferences were read, as at a first launch; false means that a file was
    // read, even one with nothing usable in it. The defaults are set either way.
    EXPECT_TRUE(app().PrefsCharger());

    EXPECT_TRUE(Fncts::AffHelpTag);
    EXPECT_TRUE(p.CheckBoxAffHlpTg->isChecked());
    EXPECT_EQ(p.SliderVol->value(), 80);
    // Called with -1 and false, DefVolSon serves here to ask for the volume in use, which has to
    // agree with the slider.
    EXPECT_EQ(app().DefVolSon(-1, false), 80);
    EXPECT_EQ(WinMain::instance().SliderTransp->value(), 60);
    EXPECT_EQ(p.CheckBoxAutoUpdt->isChecked(), autoUpdate);
    EXPECT_EQ(p.PopMenuDelaiAvCapt->currentIndex(), delay);
    EXPECT_EQ(p.PopMenuFenetr->currentIndex(), 0);
    EXPECT_EQ(current(), "WinGalr");
    EXPECT_EQ(app().DateDerLaunch, app().DateDuJour);
    EXPECT_FALSE(app().DejaDonne);
    EXPECT_TRUE(app().DossImg.isNil());
    EXPECT_EQ(app().WinKeyC, (std::array<qint16, 2>{-1, -1}));
    EXPECT_EQ(app().LoupeElt.path(), firstInstalledMagnifier());
    EXPECT_EQ(WinMain::instance().ImgFondElt.path(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    EXPECT_EQ(WinCapt::instance().WC_RectColor, QColor(0x7F, 0x00, 0x7F));

    const QRect s = screen();
    const QRect m = WinMain::instance().geometry();
    // QRect::right() is the last column inside, hence the + 1. On a screen of columns 0 to 1279, a
    // window 300 wide starts at 1280 - 300 - 20 = 960, which leaves 20 columns free at the right.
    EXPECT_EQ(m.topLeft(), QPoint(s.right() + 1 - m.width() - 20, s.top() + 66));
    const QRect v = WinTransp::instance().geometry();
    EXPECT_EQ(v.size(), QSize(240, 160));
    EXPECT_EQ(v.top(), s.top() + 66);
    // The veil stands beside the main window with a gap of 30. On the left that is its own width
    // of 240 plus 30, so 270 before the main window's left edge; the other value is the place on
    // the right.
    EXPECT_TRUE(v.left() == m.left() - 270 || v.left() == m.right() + 1 + 30);
    EXPECT_EQ(WinCapt::instance().geometry().topLeft(), s.topLeft() + QPoint(30, 66));
    EXPECT_EQ(WinGalr::instance().geometry().topLeft(), s.topLeft() + QPoint(20, 66));
    EXPECT_TRUE(sys.beeps.isEmpty());
}

TEST_F(PrefsFile, AnEmptyFileIsReadAndGivesTheDefaults)
{
    writeFile("");
    // An empty file is still a file that was read, so the answer differs from a first launch while
    // the values are the same.
    EXPECT_FALSE(app().PrefsCharger());
    EXPECT_EQ(WinPref::instance().SliderVol->value(), 80);
    EXPECT_EQ(current(), "WinGalr");
}

TEST_F(PrefsFile, AFileThatCannotBeReadCountsAsNone)
{
    // A folder at the path cannot be read as a file. The user is told, and the program then opens
    // as if there were no preferences.
    tree.folder("Lumarind Prefs.txt");
    EXPECT_TRUE(app().PrefsCharger());
    EXPECT_EQ(sys.beeps.size(), 3);
    EXPECT_TRUE(messages().contains(kReadFailure));
    EXPECT_EQ(WinPref::instance().SliderVol->value(), 80);
}

TEST_F(PrefsFile, AFileBeyondOneMebibyteIsAReadErrorAndLeftAsItIs)
{
    // The two sides of the limit: 1048576 bytes are still read, 1048577 are refused.
    for (const qint64 size : {qint64(1) << 20, (qint64(1) << 20) + 1}) {
        SCOPED_TRACE(size);
        sys.beeps.clear();
        TestDialogs::current().clear();
        QByteArray bytes = "Volume Sonore :@: 30\n";
        // The padding is one long line without a separator, which the reader passes over. The
        // volume line before it is valid, so 30 or the default 80 tells whether the file was used.
        bytes += QByteArray(size - bytes.size(), 'x');
        writeFile(bytes);
        const bool tooBig = size > (1 << 20);
        EXPECT_EQ(app().PrefsCharger(), tooBig);
        EXPECT_EQ(WinPref::instance().SliderVol->value(), tooBig ? 80 : 30);
        EXPECT_EQ(sys.beeps.size(), tooBig ? 3 : 0);
        EXPECT_EQ(messages().contains(kReadFailure), tooBig);
        EXPECT_EQ(QFileInfo(prefsPath()).size(), size);
    }
}

TEST_F(PrefsFile, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(prefsPath()).constData(), 0600), 0);
    // Should the reader wait on the FIFO, a writer comes after a while and
    // gives it an empty file, which the test then sees as read.
    std::atomic<bool> done{false};
    // This thread is the way out should the reader block: without it a regression would hang the
    // test run instead of failing the test.
    std::thread unblocker([&] {
        for (int i = 0; i < 300 && !done; ++i) {
            // With O_NONBLOCK, opening a FIFO for writing fails at once while no one has it open
            // for reading. The thread therefore never blocks itself, and a valid descriptor means
            // that a reader is there.
            const int fd = ::open(QFile::encodeName(prefsPath()).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0 && i >= 30) {
                ::close(fd);
                return;
            }
            if (fd >= 0)
                ::close(fd);
            QThread::msleep(10);
        }
    });
    const bool nothingRead = app().PrefsCharger();
    // Ends the thread at its next round. Without it the join would wait for all 300 rounds of 10
    // ms, about three seconds.
    done = true;
    unblocker.join();
    EXPECT_TRUE(nothingRead);
    EXPECT_EQ(sys.beeps.size(), 3);
    EXPECT_TRUE(messages().contains(kReadFailure));

    // The write at quit refuses it the same way and leaves it standing.
    app().PrefsSauver();
    // The beeps were not cleared in between: three from the reading and three from the writing.
    EXPECT_EQ(sys.beeps.size(), 6);
    EXPECT_TRUE(messages().contains(kWriteFailure + "\n" + prefsPath() + " : " + Localisation::Txt_EstTube()));
    EXPECT_TRUE(QFileInfo(prefsPath()).exists() && !QFileInfo(prefsPath()).isFile());
}

TEST_F(PrefsFile, ALinkToAFileIsFollowed)
{
    tree.file("elsewhere/prefs.txt", "Volume Sonore :@: 30\n");
    tree.link("Lumarind Prefs.txt", tree.path("elsewhere/prefs.txt"));
    EXPECT_FALSE(app().PrefsCharger());
    EXPECT_EQ(app().DefVolSon(-1, false), 30);
    app().PrefsSauver();
    // Saving goes through the link: the link stays one and the file it leads to gets the new text.
    // Replacing the entry at the preferences path would have left the other file out of date.
    EXPECT_TRUE(QFileInfo(prefsPath()).isSymLink());
    QFile target(tree.path("elsewhere/prefs.txt"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_TRUE(target.readAll().contains("Volume Sonore :@: 30"));
    EXPECT_TRUE(sys.beeps.isEmpty());
}

TEST_F(PrefsFile, TheReaderMatchesClampsAndFallsBack)
{
    WinPref& p = WinPref::instance();
    WinCapt& c = WinCapt::instance();
    WinGalr& g = WinGalr::instance();
    WinMain& m = WinMain::instance();
    // Each case is the whole text of a file and a check run after loading it. Keys match in any
    // letter case, but a space before the key or a missing one before the separator makes the line
    // count for nothing. What a bad value does depends on the key: a volume of 101 or -1 gives the
    // default 80, while Slider Transp is brought into 10 to 100 and Lancement Fenetre into 0 to 3.
    const struct {
        const char* lines;
        std::function<void()> check;
    } cases[] = {
        {"volume sonore :@: 55", [&] { EXPECT_EQ(p.SliderVol->value(), 55); }},
        {" Volume Sonore :@: 55", [&] { EXPECT_EQ(p.SliderVol->value(), 80); }},
        {"Volume Sonore :@: 101", [&] { EXPECT_EQ(p.SliderVol->value(), 80); }},
        {"Volume Sonore :@: -1", [&] { EXPECT_EQ(p.SliderVol->value(), 80); }},
        {"Volume Sonore :@: 100", [&] { EXPECT_EQ(p.SliderVol->value(), 100); }},
        {"Volume Sonore :@: 0", [&] { EXPECT_EQ(p.SliderVol->value(), 0); }},
        {"Slider Transp :@: 5", [&] {
             // 5 is raised to the lowest value allowed, 10. The veil's opacity and the label have
             // to follow the corrected value, not the one in the file.
             EXPECT_EQ(m.SliderTransp->value(), 10);
             EXPECT_NEAR(WindowExtensions::Opacity_f(&WinTransp::instance()), 0.1, 0.01);
             EXPECT_EQ(m.StTextPCentTransp->text(), "10%");
         }},
        {"Slider Transp :@: 250", [&] { EXPECT_EQ(m.SliderTransp->value(), 100); }},
        {"Lancement Fenetre :@: 7", [&] { EXPECT_EQ(p.PopMenuFenetr->currentIndex(), 3); }},
        {"Lancement Fenetre :@: -3", [&] { EXPECT_EQ(p.PopMenuFenetr->currentIndex(), 0); }},
        {"Lancement Fenetre :@: 2.9", [&] {
             // The fraction is dropped, not rounded: 2.9 gives 2, which opens WinCapt, where
             // rounding would give 3.
             EXPECT_EQ(p.PopMenuFenetr->currentIndex(), 2);
             EXPECT_EQ(current(), "WinCapt");
         }},
        {"Nom Fenetre 1er plan :@: WinMain\nLancement Fenetre :@: 0", [&] { EXPECT_EQ(current(), "WinMain"); }},
        {"Delai avant capture :@: 12", [&] { EXPECT_EQ(p.PopMenuDelaiAvCapt->currentIndex(), 7); }},
        {"Ind Ext ImgCapt :@: 9", [&] { EXPECT_EQ(c.PopMenuTypImg->currentIndex(), 4); }},
        {"Ind Ext ImgCapt :@: -1", [&] { EXPECT_EQ(c.PopMenuTypImg->currentIndex(), 4); }},
        {"Ind Ext ImgCapt :@: 2", [&] { EXPECT_EQ(c.PopMenuTypImg->currentIndex(), 2); }},
        {"Date Modif ou Creat :@: 40", [&] { EXPECT_EQ(g.PopMenuDate->currentIndex(), g.PopMenuDate->count() - 1); }},
        {"Largeur Col ListFimg :@: 60,140,50,150,150,*", [&] {
             // Six widths where seven are needed, so the whole line is given up for the default.
             // The next case adds the seventh and is kept as written.
             EXPECT_EQ(g.ListBoxFimg->ColumnWidths(), g.DefLargeColListFimg);
         }},
        {"Largeur Col ListFimg :@: 60,140,50,150,150,*,0", [&] {
             EXPECT_EQ(g.ListBoxFimg->ColumnWidths(), "60,140,50,150,150,*,0");
         }},
        {"Fenetre WinMain :@: 40,200\nFenetre WinMain :@: 20,150", [&] {
             // When a place is given twice the later line counts. For Afficher HelpTag below it is
             // otherwise: a False holds although a True follows.
             EXPECT_EQ(m.geometry().topLeft(), screen().topLeft() + QPoint(20, 150));
         }},
        {"Fenetre WinMain :@: 500", [&] {
             // One number is not a place, so the window goes where a first launch would put it.
             EXPECT_EQ(m.geometry().topLeft(), QPoint(screen().right() + 1 - m.width() - 20, screen().top() + 66));
         }},
        {"Afficher HelpTag :@: False\nAfficher HelpTag :@: True", [&] {
             EXPECT_FALSE(Fncts::AffHelpTag);
             EXPECT_FALSE(p.CheckBoxAffHlpTg->isChecked());
         }},
        {"afficher helptag :@:  no ", [&] { EXPECT_FALSE(Fncts::AffHelpTag); }},
        {"Afficher HelpTag:@: False", [&] { EXPECT_TRUE(Fncts::AffHelpTag); }},
        {"Der Theme select :@: Dark :@: Wide", [&] { EXPECT_EQ(g.DerTheme, "Dark :@: Wide"); }},
        {"Date Launch :@: someday", [&] { EXPECT_EQ(app().DateDerLaunch, app().DateDuJour); }},
        {"Date Launch :@: 2025-12-31 23:59:00", [&] {
             EXPECT_EQ(app().DateDerLaunch, QDateTime(QDate(2025, 12, 31), QTime(23, 59)));
         }},
        {"Deja Envoye Don 01 :@: yes", [&] { EXPECT_TRUE(app().DejaDonne); }},
        {"Aff Une Fenetre :@: 1 ", [&] { EXPECT_TRUE(p.CheckBoxUneFenetr->isChecked()); }},
        {"BevButt Front :@: TRUE", [&] { EXPECT_TRUE(m.SegButtFront->isSelected(0)); }},
        {"Couleur WT_Rect :@: &c10203000", [&] { EXPECT_EQ(m.WT_RectColor, QColor(0x10, 0x20, 0x30)); }},
        {"Couleur WC_Rect :@: &c10203000", [&] { EXPECT_EQ(c.WC_RectColor, QColor(0x10, 0x20, 0x30)); }},
        {"Fenetre WinKey :@: 300,-5,9", [&] { EXPECT_EQ(app().WinKeyC, (std::array<qint16, 2>{300, -5})); }},
        {"Fenetre WinTransp :@: -40,100,300,200", [&] {
             // The part left of the screen is cut off and the right edge stays: on a screen
             // starting at 0, -40 + 300 = 260, so the veil runs from 0 with a width of 260.
             EXPECT_EQ(WinTransp::instance().geometry(), QRect(screen().left(), 100, 260, 200));
         }},
        {"Chemin Loupe :@: Root:no:such:magnifier", [&] { EXPECT_EQ(app().LoupeElt.path(), firstInstalledMagnifier()); }},
    };
    // Nothing is put back between the cases, so the reader has to set its defaults itself. The
    // second case shows it: it expects 80 although the first has just loaded 55.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.lines);
        // Every case starts from index 4. The one with 2 must move the menu, and those with 9 and
        // -1 must leave it at 4.
        c.PopMenuTypImg->setCurrentIndex(4);
        writeFile(k.lines);
        EXPECT_FALSE(app().PrefsCharger());
        k.check();
    }
}

TEST_F(PrefsFile, AFullScreenVeilIsSavedWithItsWindowPlaceAndLeftInWindowMode)
{
    WinTransp& v = WinTransp::instance();
    const QRect s = screen();
    const QRect place(s.topLeft() + QPoint(40, 100), QSize(300, 200));
    v.setGeometry(place);
    v.show();
    v.setFullScreen(true);
    // The window may change its size only after events have run. The save has to find it truly
    // full screen, or the check of the saved place would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.geometry().size() != place.size(); }));

    app().PrefsSauver();
    EXPECT_EQ(written("WinTransp PleinEcran"), "True");
    // What is saved is the place the veil had as a window, not the screen's rectangle. The veil is
    // also taken out of full screen by the save itself.
    EXPECT_EQ(written("Fenetre WinTransp"), QStringLiteral("%1,%2,300,200").arg(place.x()).arg(place.y()));
    EXPECT_FALSE(v.FullScreen());

    v.hide();
    // Puts the settings back to those from before the test, so the full-screen mode and the place
    // seen next can only come from the file.
    restart();
    EXPECT_FALSE(app().PrefsCharger());
    EXPECT_TRUE(v.FullScreen());
    // While the veil is full screen, normalGeometry gives the place it will return to.
    EXPECT_EQ(v.normalGeometry(), place);
}

TEST_F(PrefsFile, TheTriangleHandlerRunsEvenWhenTheValueIsUnchanged)
{
    WinMain& m = WinMain::instance();
    // Set before the spy exists, so this change is not counted. The triangle is then already at
    // the value the file holds, where setting it once more would not by itself tell anyone.
    m.DisclosTriang->setValue(false);
    QSignalSpy spy(m.DisclosTriang, &DisclosureTriangle::valueChanged);
    writeFile("Disclos Triangle :@: False\n");
    (void)app().PrefsCharger();
    // Loading False over False signals twice, loading True over it once. What matters is that the
    // handler has run in both cases, since it sets the window's height.
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(m.height(), m.minimumHeight());
    spy.clear();
    writeFile("Disclos Triangle :@: True\n");
    (void)app().PrefsCharger();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(m.height(), m.maximumHeight());
}

TEST_F(PrefsFile, AnInitialisedProgramIsReportedAndLoadingGoesOn)
{
    writeFile("Volume Sonore :@: 33\n");
    // Already as the reader sets it: the tooltip switch's handler would act.
    WinPref::instance().CheckBoxAffHlpTg->setChecked(true);
    Fncts::AinitProg = true;
    (void)app().PrefsCharger();
    // Lowered again at once, because the flag is shared by the whole program and the checks and
    // tests that follow expect it down.
    Fncts::AinitProg = false;
    EXPECT_TRUE(messages().contains("Error ! Please contact the authors.\nPrefsCharger, AinitProg should be False!"));
    EXPECT_EQ(WinPref::instance().SliderVol->value(), 33);
}

TEST_F(PrefsFile, WriteReadWriteSettlesAndKeepsEveryControl)
{
    WinPref& p = WinPref::instance();
    WinMain& m = WinMain::instance();
    WinCapt& c = WinCapt::instance();
    WinGalr& g = WinGalr::instance();
    const QRect s = screen();
    // Turned over instead of set to a fixed value, so that it surely differs from what restart()
    // brings back and only the file can restore it.
    p.CheckBoxAutoUpdt->setChecked(!p.CheckBoxAutoUpdt->isChecked());
    p.CheckBoxCaptSon->setChecked(!p.CheckBoxCaptSon->isChecked());
    p.CheckBoxUneFenetr->setChecked(true);
    p.PopMenuDelaiAvCapt->setCurrentIndex(2);
    p.PopMenuFenetr->setCurrentIndex(1);
    p.SliderVol->setValue(37);
    // The file has one volume line, from which both the slider and the volume in use are set. They
    // must agree before the save or the snapshots would differ; the same goes for the help tag box
    // and its flag on the next line.
    app().DefVolSon(37, true);
    p.CheckBoxAffHlpTg->setChecked(Fncts::AffHelpTag);
    // The save writes today's date, and loading makes it the date of the last launch. Equal dates
    // here keep the comparison exact.
    app().DateDerLaunch = app().DateDuJour;
    // The file really exists, because a magnifier that cannot be found is replaced by an installed
    // one on loading.
    app().LoupeElt = FolderItem(tree.file("zoom"));
    app().DejaDonne = true;
    app().WKeyAff = true;
    app().WinKeyC = {123, 456};
    app().DossImg = FolderItem(tree.folder("Captures été"));
    m.ImgFondElt = FolderItem(tree.file("back.png"));
    m.SliderTransp->setValue(44);
    m.CheckBoxLcLoupe->setChecked(true);
    m.SegButtFront->setSelected(0, true);
    m.DisclosTriang->setValue(false);
    m.WT_RectColor = QColor(1, 2, 3);
    m.setGeometry(QRect(s.topLeft() + QPoint(300, 100), m.size()));
    WinTransp::instance().setGeometry(QRect(s.topLeft() + QPoint(20, 90), QSize(200, 150)));
    // The smallest size the window accepts, so that the geometry set is the one it really gets and
    // can be compared after loading.
    c.setGeometry(QRect(s.topLeft() + QPoint(5, 70), c.minimumSize().expandedTo(c.minimumSizeHint())));
    g.setGeometry(QRect(s.topLeft() + QPoint(10, 80), g.minimumSize().expandedTo(g.minimumSizeHint())));
    c.PopMenuTypImg->setCurrentIndex(3);
    c.WC_RectColor = QColor(200, 100, 50);
    g.DerTheme = "Ardoise";
    g.ListBoxFimg->setColumnWidths("44,120,50,150,150,*,0");
    g.PopMenuDate->setCurrentIndex(1);
    g.CheckBoxUpdtGal->setChecked(!g.CheckBoxUpdtGal->isChecked());
    g.DossDestGal = FolderItem(tree.folder("Web"));
    g.DerFalbSel = FolderItem(tree.file("album.txt"));

    const auto load = [] { return app().PrefsCharger(); };
    app().PrefsSauver();
    // Taken after the save, so it holds the state as written, with anything the save itself
    // changed.
    const SettingsSnapshot before;
    restart();
    EXPECT_FALSE(load());
    EXPECT_EQ(SettingsSnapshot().settings, before.settings);
    EXPECT_EQ(SettingsSnapshot().geometry, before.geometry);
    // The start-up menu was set to index 1 above, which brings WinMain to the front.
    EXPECT_EQ(current(), "WinMain");
    app().PrefsSauver();
    const QByteArray second = fileBytes();
    restart();
    EXPECT_FALSE(load());
    app().PrefsSauver();
    // The second and third files are compared byte for byte. The first is left out, as it was
    // written from values set by hand and not from loaded ones.
    EXPECT_EQ(fileBytes(), second);
    EXPECT_EQ(SettingsSnapshot().settings, before.settings);
    EXPECT_EQ(SettingsSnapshot().geometry, before.geometry);
    EXPECT_TRUE(messages().filter("PrefsSauver").isEmpty());
}

// The fixtures' snapshot: what a reading changed, its repairs and defaults
// too, goes back exactly, the values the opening rebuilds included.
TEST_F(PrefsFile, TheSettingsSnapshotPutsBackWhatAReadingChanged)
{
    WinMain& m = WinMain::instance();
    WinTransp& v = WinTransp::instance();
    // Another day than the fixture's, so that the launch date in the file differs from the one the
    // snapshot holds.
    app().DateDuJour = kToday.addDays(3);
    app().DejaDonne = !app().DejaDonne;
    app().WKeyAff = !app().WKeyAff;
    app().WinKeyC = {12, 34};
    app().DossImg = FolderItem(tree.folder("Shots"));
    app().DefVolSon(11, true);
    m.SliderTransp->setValue(23);
    m.WT_RectColor = QColor(9, 8, 7);
    WinCapt::instance().WC_RectColor = QColor(7, 8, 9);
    WinGalr::instance().DerTheme = "Ardoise";
    WinGalr::instance().DossDestGal = FolderItem(tree.folder("Web"));
    v.show();
    v.setFullScreen(true);
    app().PrefsSauver();
    // From here on the changed values are in the file only. The snapshot below takes the state
    // from before the test, and the loading that follows has something to change.
    restart();

    const SettingsSnapshot before;
    // Texts and the opacity as they stand on the windows. They follow from other values, so they
    // are compared on their own, beside the settings.
    const auto carried = [&] {
        return QStringList{m.StTextCoordMouse->text(), WinCapt::instance().TxtFieldDim->text(),
                           m.StTextPCentTransp->text(), QString::number(WindowExtensions::Opacity_f(&v))};
    };
    const QStringList carriedBefore = carried();
    const QDateTime lastLaunch = app().DateDerLaunch;
    EXPECT_FALSE(app().PrefsCharger());
    // These assertions guard the test itself: had the reading changed nothing, the restored state
    // would match without restore() doing any work.
    ASSERT_NE(app().DateDerLaunch, lastLaunch);
    ASSERT_TRUE(v.FullScreen());
    ASSERT_NE(SettingsSnapshot().settings, before.settings);
    before.restore();
    EXPECT_FALSE(v.FullScreen());
    const SettingsSnapshot after;
    EXPECT_EQ(after.settings, before.settings);
    EXPECT_EQ(after.geometry, before.geometry);
    EXPECT_EQ(carried(), carriedBefore);
    EXPECT_EQ(app().DateDerLaunch, lastLaunch);
}

TEST_F(PrefsFile, DamagedFilesLoadAndTheirValidLinesApply)
{
    // 921600 bytes, below the limit of 1048576, so the file is read and not refused for its size.
    // The buffer starts uninitialised and is filled completely: 921600 / 4 = 230400 numbers of
    // four bytes.
    QByteArray noise(900 * 1024, Qt::Uninitialized); // a damaged file, still under the size limit
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator rng(7);
    rng.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    QByteArray bytes = "Slider Transp :@: 33\n";
    bytes += noise;
    bytes += "\nno separator here\nUnknown Key :@: 1\n\n"
             "Der Theme select :@: Gr\xFF\xFEis\xC3\n"
             "Capt Curseur:@: True\n"
             "Volume Sonore :@: 42"; // the last line cut short of its line end
    writeFile(bytes);

    EXPECT_FALSE(app().PrefsCharger());
    EXPECT_EQ(WinMain::instance().SliderTransp->value(), 33);
    // The bytes that are no valid UTF-8 are dropped, the cut-off \xC3 at the end of the line too,
    // and the rest of the value is kept.
    EXPECT_EQ(WinGalr::instance().DerTheme, "Gris");
    // The last line counts without a line end, and the noise before it does not stop the reader.
    EXPECT_EQ(WinPref::instance().SliderVol->value(), 42);
}
