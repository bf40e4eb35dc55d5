/*
 * Drives the gallery window's Generate button with simulated clicks and checks the files written,
 * the sheets shown and the URLs handed to the viewer. The fixture aims the runs at dest/Trip in a
 * temporary tree and queues the answer to the folder dialog before the click. An accepted click
 * returns while a thread is still writing, so the tests wait for GalEnCours to drop before they
 * look at the finished gallery; a refusal is settled within the click. Window settings outlast a
 * test, so TearDown puts them back.
 */
#include "gallery/templates/template_fixture.h"

#include "appcore/app.h"
#include "gallery/generation/gallery_manifest.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "support/fifo_watch.h"
#include "support/test_dialogs.h"

#include <QBuffer>
#include <QDirIterator>
#include <QHeaderView>
#include <QImage>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

namespace {

// A test starts with the first entry of the popup loaded, the gallery folder named Trip, update
// mode off and opening in the browser on.
class GenerateTest : public TemplateFixture {
protected:
    void SetUp() override
    {
        TemplateFixture::SetUp();
        load(popup()->itemText(0));
        galr().TxtFieldDossGal->setText(QStringLiteral("Trip"));
        galr().CheckBoxUpdtGal->setChecked(false);
        // Remembered for TearDown, since the next line forces the box on.
        m_openInBrowser = galr().CheckBoxOuvNav->isChecked();
        galr().CheckBoxOuvNav->setChecked(true);
        dest = FolderItem(tree.folder(QStringLiteral("dest")));
    }
    void TearDown() override
    {
        WinGalr& g = galr();
        // A click without modifiers, so that no other test sees Alt or Shift held.
        QTest::mouseClick(g.LabelTitreGal, Qt::LeftButton);
        // An empty item, so that the window keeps no path into this test's temporary tree.
        g.DossDestGal = FolderItem();
        g.CheckBoxUpdtGal->setChecked(true);
        g.CheckBoxOuvNav->setChecked(m_openInBrowser);
        g.ProgBarTt->setRange(0, 100);
        g.ProgBarTt->setValue(50);
        // Last, in the reverse order of SetUp: this class undoes its own changes before the base
        // undoes the rest.
        TemplateFixture::TearDown();
    }
    // Saves `count` JPEG files in src, named p001, p002 and so on, and adds them to the list.
    // Three digits keep the order of names equal to the order of numbers up to 999.
    void addPictures(int count)
    {
        WinGalr& g = galr();
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("p%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            QImage image(1600, 1200, QImage::Format_RGB32);
            // The modulo keeps the hue within 0 to 359, the range fromHsv accepts. Forty pictures
            // reach 39 * 7 = 273, so their hues all differ.
            image.fill(QColor::fromHsv(i * 7 % 360, 200, 200));
            const QString path = tree.folder(QStringLiteral("src")) + QLatin1Char('/') + name + QStringLiteral(".jpg");
            ASSERT_TRUE(image.save(path, "JPEG"));
            ASSERT_FALSE(g.AddElt(FolderItem(path), QStringLiteral(".jpg"), true));
        }
    }
    // Presses Generate with `destination` as the dialog's answer.
    void generate()
    {
        // Queued first, because the dialog is answered while the click is being handled.
        TestDialogs::current().fileAnswers << dest;
        QTest::mouseClick(galr().PushButtGenerGal, Qt::LeftButton);
    }
    // Runs the event loop while it waits, so that timers and calls queued for this thread are
    // still served. It returns false after 30 seconds, which is why callers assert on it.
    static bool waitForEnd() { return QTest::qWaitFor([] { return !App::instance().GalEnCours; }, 30000); }
    QString gallery(const QString& rel) const { return tree.path(QStringLiteral("dest/Trip/") + rel); }

    FolderItem dest;
    bool m_openInBrowser = false;
};

TEST_F(GenerateTest, GenerateWritesTheGalleryOnAThreadAndOpensIt)
{
    addPictures(3);
    generate();
    // The click has returned but the run has not ended; this state must be checked before
    // waitForEnd lets events through.
    EXPECT_TRUE(App::instance().GalEnCours);
    EXPECT_FALSE(Fncts::DrapMenu);
    EXPECT_TRUE(galr().ProgBarTt->isVisible());
    EXPECT_EQ(galr().ProgBarTt->maximum(), 3);
    EXPECT_TRUE(galr().TimerProgBarTt->isActive());
    EXPECT_EQ(galr().PushButtGenerGal->text(), Localisation::Btn_Arreter());
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(Fncts::DrapMenu);
    EXPECT_FALSE(galr().ProgBarTt->isVisible());
    EXPECT_FALSE(galr().TimerProgBarTt->isActive());
    // The idle value of the progress count is -1, not 0.
    EXPECT_EQ(App::instance().ThrPn1, -1);
    EXPECT_EQ(App::instance().ThrPt1.load(), QString());
    EXPECT_EQ(galr().PushButtGenerGal->text(), Localisation::Btn_GenerGal());
    EXPECT_TRUE(QFileInfo::exists(gallery(QStringLiteral("index.html"))));
    EXPECT_TRUE(QFileInfo::exists(gallery(QStringLiteral("pages/p003.html"))));
    // Comparing the whole list also shows that the page was opened just once.
    EXPECT_EQ(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(gallery(QStringLiteral("index.html")))});
    EXPECT_TRUE(sheets().isEmpty());
}

TEST_F(GenerateTest, TheGalleryTakesThePicturesInTheOrderTheSortedListShows)
{
    // Three photos whose modification times run against their names.
    const QDateTime newest = QDateTime::currentDateTime().addDays(-1);
    for (int i = 1; i <= 3; ++i) {
        const QString path = tree.folder(QStringLiteral("src")) + QStringLiteral("/p%1.jpg").arg(i);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(path, "JPEG"));
        QFile file(path);
        // The file must be open for setFileTime to work.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // p1 is dated one minute before `newest` and p3 three minutes, so oldest first gives p3,
        // p2, p1, the reverse of the names.
        ASSERT_TRUE(file.setFileTime(newest.addSecs(-60 * i), QFileDevice::FileModificationTime));
        ASSERT_FALSE(galr().AddElt(FolderItem(path), QStringLiteral(".jpg"), false));
    }
    // A click on the "Modified" heading puts the oldest first.
    QHeaderView* header = galr().ListBoxFimg->header();
    const int modified = 3;
    // The point clicked is the start of the section plus half its width, so that it falls inside
    // the heading whatever the column widths.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      {header->sectionViewportPosition(modified) + header->sectionSize(modified) / 2,
                       header->height() / 2});
    // Confirms that the click did sort the list; otherwise the order found in the page would prove
    // nothing.
    ASSERT_EQ(column(1), (QStringList{"p3", "p2", "p1"}));

    generate();
    ASSERT_TRUE(waitForEnd());
    QFile index(gallery(QStringLiteral("index.html")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(index.readAll());
    const auto at = [&html](const char* page) { return html.indexOf(QLatin1String(page)); };
    // indexOf gives -1 for a page that is absent, which would pass the "less than" check on the
    // next line, so p3 must first be shown to be there.
    EXPECT_GE(at("pages/p3.html"), 0);
    EXPECT_LT(at("pages/p3.html"), at("pages/p2.html"));
    EXPECT_LT(at("pages/p2.html"), at("pages/p1.html"));
    // The list itself, and the element numbers, are as they were.
    EXPECT_EQ(column(0), (QStringList{"3", "2", "1"}));
}

TEST_F(GenerateTest, EscOrASecondPressStopsTheRunAndLeavesNoPartialFile)
{
    addPictures(40);
    const std::function<void()> stops[] = {
        [] { QTest::mouseClick(galr().PushButtGenerGal, Qt::LeftButton); },
        [] { QTest::keyClick(&galr(), Qt::Key_Escape); },
    };
    for (const auto& stop : stops) {
        // Update mode is off, so a Trip folder left by the previous round would be refused as not
        // empty.
        QDir(tree.path(QStringLiteral("dest/Trip"))).removeRecursively();
        generate();
        // Stopped once the first picture is written, long before the last.
        ASSERT_TRUE(QTest::qWaitFor([] { return App::instance().ThrPn1 >= 1; }, 30000));
        stop();
        // Stopping is a request: the flag goes up within the click, the run ends later, and by
        // then the flag is down again.
        EXPECT_TRUE(Fncts::ArretUrg);
        ASSERT_TRUE(waitForEnd());
        EXPECT_FALSE(Fncts::ArretUrg);
        EXPECT_FALSE(QFileInfo::exists(gallery(QStringLiteral("index.html"))));
        EXPECT_TRUE(viewer.opened.isEmpty());
        // Whatever was written is whole: every file left is a picture.
        QDirIterator it(tree.path(QStringLiteral("dest/Trip")), QDir::Files, QDirIterator::Subdirectories);
        // The filter has no QDir::Hidden, so dot files are not visited.
        while (it.hasNext()) {
            const QString file = it.next();
            EXPECT_FALSE(QImage(file).isNull()) << file.toStdString();
        }
    }
    // The stopped run recorded what it wrote: an update takes it on as its own.
    galr().CheckBoxUpdtGal->setChecked(true);
    // The update asks for confirmation first, and the answer must be waiting when the sheet opens.
    TestDialogs::current().messageAnswers << MessageAnswer::Action;
    // Sheets add up over the whole test, so the update is judged by the difference.
    const qsizetype before = sheets().size();
    generate();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(sheets().size(), before + 1); // the warning, and no report
    EXPECT_EQ(sheets().last().message, Fncts::filledText(Localisation::Txt_TsSerontEff(), QStringLiteral("Trip")));
    // The last of the forty pictures, so the update went on past the point where the runs were
    // stopped.
    EXPECT_TRUE(QFileInfo::exists(gallery(QStringLiteral("pages/p040.html"))));
}

TEST_F(GenerateTest, AFolderThatIsNotEmptyOrHoldsTheOriginalsIsRefused)
{
    addPictures(1);
    tree.file(QStringLiteral("dest/Trip/mine.txt"), "mine");
    generate();
    // Refused inside the click, before a run starts, so there is nothing to wait for.
    EXPECT_FALSE(App::instance().GalEnCours);
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_TRUE(sheets()[0].message.contains(QStringLiteral("“Trip”")));
    EXPECT_FALSE(QFileInfo::exists(gallery(QStringLiteral("index.html"))));

    // In update mode the user is warned first that the folder holds files
    // the program did not write, which stay; cancelling writes nothing.
    galr().CheckBoxUpdtGal->setChecked(true);
    // No message answer is queued here, and the sheet ends as a cancel.
    generate();
    ASSERT_EQ(sheets().size(), 2);
    EXPECT_EQ(sheets()[1].message, Fncts::filledText(Localisation::Txt_DossEtranger(), QStringLiteral("Trip")));
    EXPECT_FALSE(sheets()[1].cancelCaption.isEmpty());
    EXPECT_EQ(sheets()[1].discarding, MessageAnswer::Action) << "Return, Esc and closing keep the folder";
    EXPECT_FALSE(App::instance().GalEnCours);

    // The one element now lies inside the destination. Update mode is still on and mine.txt still
    // there, yet the single new sheet is about the originals: that check comes before the warning
    // about foreign files.
    galr().TabEltImg[0] = FolderItem(tree.file(QStringLiteral("dest/Trip/in.jpg"), "x"));
    generate();
    ASSERT_EQ(sheets().size(), 3);
    EXPECT_EQ(sheets()[2].message, Localisation::Txt_PasFichDsDossDest());
    EXPECT_EQ(QDir(gallery(QString())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{QStringLiteral("in.jpg"), QStringLiteral("mine.txt")}));
}

TEST_F(GenerateTest, AFifoInPlaceOfTheRecordIsNotWaitedOnAndMakesTheFolderTheUsers)
{
    addPictures(1);
    galr().CheckBoxUpdtGal->setChecked(true);
    tree.folder(QStringLiteral("dest/Trip"));
    // Opening a FIFO for reading normally blocks until a writer comes, so code that opened the
    // record without looking at its file type could hang here.
    const FifoWatch watch(gallery(GalleryManifest::kFileName));
    TestDialogs::current().messageAnswers << MessageAnswer::Action;
    generate();
    // A lower bound, enough to make sheets()[0] exist; the exact count is taken after the run.
    ASSERT_GE(sheets().size(), 1);
    EXPECT_EQ(sheets()[0].message, Fncts::filledText(Localisation::Txt_DossEtranger(), QStringLiteral("Trip")));
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(watch.caught());
    EXPECT_TRUE(QFileInfo::exists(gallery(QStringLiteral("pages/p001.html"))));
    ASSERT_EQ(sheets().size(), 2);
    // The pages are written all the same; the report names just the record, which could not be
    // saved where the FIFO stands.
    EXPECT_EQ(sheets()[1].notes, QStringLiteral("%1 (%2)").arg(GalleryManifest::kFileName, Localisation::Txt_GalNonEcrit()));
}

TEST_F(GenerateTest, AnUpdateOfItsOwnGalleryWarnsOfOnlyItsOwnFilesAndReportsEveryFailure)
{
    addPictures(2);
    // This first run creates the gallery and its record, which the second run then updates.
    generate();
    ASSERT_TRUE(waitForEnd());
    galr().CheckBoxUpdtGal->setChecked(true);
    // Two more photos: one unreadable with a long name, one with a file of
    // the user's where its picture goes.
    const QString longName = QStringLiteral("unreadable ") + QString(180, QLatin1Char('x'));
    // The bytes are no JPEG: the photo is accepted into the list and fails only when the run reads
    // it. Its name has 11 + 180 = 191 characters before the extension, and the report must show
    // them uncut.
    tree.file(QStringLiteral("src/") + longName + QStringLiteral(".jpg"), "garbage");
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(tree.path(QStringLiteral("src/blocked.jpg")), "JPEG"));
    for (const QString& name : {longName, QStringLiteral("blocked")})
        ASSERT_FALSE(galr().AddElt(FolderItem(tree.path(QStringLiteral("src/") + name + QStringLiteral(".jpg"))),
                                   QStringLiteral(".jpg"), true));
    // Placed after the first run, so the record does not list it and the update must treat it as
    // the user's.
    tree.file(QStringLiteral("dest/Trip/picts/blocked.jpg"), "mine");
    TestDialogs::current().messageAnswers << MessageAnswer::Action;
    generate();
    ASSERT_GE(sheets().size(), 1);
    // The warning is the one for the gallery's own files, although picts now holds a foreign one.
    EXPECT_EQ(sheets()[0].message, Fncts::filledText(Localisation::Txt_TsSerontEff(), QStringLiteral("Trip")));
    ASSERT_TRUE(waitForEnd());
    // The report: one item a line, whole, in the view that wraps and scrolls.
    ASSERT_EQ(sheets().size(), 2);
    EXPECT_EQ(sheets()[1].message, Localisation::Txt_ErreurGal());
    EXPECT_EQ(sheets()[1].explanation, QString());
    EXPECT_EQ(sheets()[1].notes,
              QStringLiteral("%1.jpg (%2)\nblocked.jpg (%3)")
                  .arg(longName, Localisation::Txt_GalNonLisible(), Localisation::Txt_GalFichAutre()));
    QFile mine(gallery(QStringLiteral("picts/blocked.jpg")));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "mine");
}

TEST_F(GenerateTest, EveryPhotoOfAFolderIsPublishedWhateverItsScriptAndADamagedOneIsReported)
{
    // The emoji lie outside the basic plane and take two QChars apiece, so code that cut or
    // filtered names by single QChars would break them.
    const QStringList names = {"東京", "大阪", "Москва", "Київ", "Αθήνα", "القاهرة", "서울", "Ｆｕｌｌ", "🌅", "🎉🎈"};
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    for (const QString& name : names)
        ASSERT_TRUE(image.save(tree.folder(QStringLiteral("world")) + QLatin1Char('/') + name + ".jpg", "JPEG"));
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&whole, "JPEG"));
    // Half of a valid JPEG: the header is whole and decoding can start, but the picture data ends
    // early. That makes it damaged rather than unreadable, and it is still published.
    tree.file(QStringLiteral("world/cut.jpg"), whole.data().left(whole.data().size() / 2));
    TestDialogs::current().fileAnswers << FolderItem(tree.path(QStringLiteral("world")));
    galr().ActButtAddDoss();
    ASSERT_EQ(galr().NoElt, names.size() + 1);
    galr().TxtFieldDossGal->setText(QStringLiteral("Trip")); // the add named it after the folder
    generate();
    ASSERT_TRUE(waitForEnd());
    // Ten names and cut.jpg make eleven files, which also shows that no two names ended up as one
    // file.
    EXPECT_EQ(QDir(gallery(QStringLiteral("picts"))).entryList(QDir::Files).size(), names.size() + 1);
    EXPECT_EQ(QDir(gallery(QStringLiteral("pages"))).entryList(QDir::Files).size(), names.size() + 1);
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_EQ(sheets()[0].message, Localisation::Txt_ErreurGal());
    EXPECT_TRUE(sheets()[0].notes.startsWith(QStringLiteral("cut.jpg (") + Fncts::FracTexte(Localisation::Txt_GalEndommage(), 1)))
        << sheets()[0].notes.toStdString();
}

TEST_F(GenerateTest, AGalleryFolderThatIsALinkIsRefusedByItsPathAndWhy)
{
    addPictures(1);
    // The link leads to an empty folder, so the refusal comes from the link itself and not from
    // any content.
    tree.link(QStringLiteral("dest/Trip"), tree.folder(QStringLiteral("elsewhere")));
    generate();
    EXPECT_FALSE(App::instance().GalEnCours);
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_EQ(sheets()[0].message, Localisation::Txt_PasPuCreerCopier());
    EXPECT_EQ(sheets()[0].explanation,
              QStringLiteral("%1 (%2)").arg(tree.path(QStringLiteral("dest/Trip")), Localisation::Txt_GalDossLien()));
    EXPECT_TRUE(tree.listing(QStringLiteral("elsewhere")).isEmpty());
}

TEST_F(GenerateTest, AltOpensAndShiftShowsTheLastGallery)
{
    addPictures(1);
    galr().CheckBoxOuvNav->setChecked(false);
    generate();
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(viewer.opened.isEmpty());
    // No folder answer is queued: with Alt or Shift held, the button turns to the last gallery
    // instead of starting a run.
    QTest::mouseClick(galr().PushButtGenerGal, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(gallery(QStringLiteral("index.html")))});
    QTest::mouseClick(galr().PushButtGenerGal, Qt::LeftButton, Qt::ShiftModifier);
    // Shift passes the folder to `shown`, where Alt passed the index page to `opened`.
    EXPECT_EQ(viewer.shown, QList<QUrl>{QUrl::fromLocalFile(tree.path(QStringLiteral("dest/Trip")))});
}

} // namespace
