// Opening pictures into the viewer and saving them, from the button and the File menu.
#include "app/menu_commands.h"
#include "appcore/menu_items.h"
#include "capture/crop_frame.h"
#include "capture/save_target.h"
#include "capture/viewer_fixture.h"
#include "shared/file_types.h"
#include "shared/fncts_text.h"
#include "shared/fncts_text_pieces.h"
#include "shared/long_job.h"
#include "shared/picture_limit.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"
#include "support/qt_dialog_runner.h"
#include "support/recording_viewer.h"
#include "support/temp_tree.h"

#include <QAction>
#include <QColorSpace>
#include <QBuffer>
#include <QMessageBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QImageReader>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gif_lib.h>
#include <sys/stat.h>

#include <unistd.h>

namespace {

// Gives each test an empty capture folder in a temporary tree. Dialog answers are queued in
// dialogs before the call that asks; with no answer queued a question counts as declined.
class ViewerFiles : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        if (!FileTypes::Images())
            FileTypes::Build();
        app().DossImg = FolderItem(tree.folder("captures"));
        WinPref::instance().CheckBoxAffApEnreg->setChecked(false); // no file manager opens
    }
    void TearDown() override
    {
        // The viewer is one instance for the whole run, so a name or format left here would decide
        // where and how the next test saves.
        capt().TxtFieldNomSauv->clear();
        capt().MemDefNomSauv.clear();
        capt().PopMenuTypImg->setCurrentIndex(0);
        ViewerFixture::TearDown();
    }
    static App& app() { return App::instance(); }

    // The resolution is written into the image before saving, and the format follows from the
    // extension of name. A failed save marks the test as failed but still returns the path.
    QString picture(const QString& name, QImage pic, qint16 dpi)
    {
        setPictureDpi(pic, dpi, dpi);
        const QString path = tree.path(name);
        EXPECT_TRUE(pic.save(path));
        return path;
    }
    QString captured(const QString& name) const { return tree.path("captures/" + name); }
    static void selectFormat(const QString& row) { capt().PopMenuTypImg->setCurrentText(row); }

    TempTree tree;
    TestDialogs& dialogs = TestDialogs::current();

private:
};

// A rotation run in a test: its thread, the stage timer and the progress
// bar are put back as they were when it goes.
class TurnUndone {
public:
    // The old range and value are read here, so the object has to be made before the rotation
    // starts.
    TurnUndone() : m_max(WinCapt::instance().ProgBarCalcul->maximum()), m_value(WinCapt::instance().ProgBarCalcul->value()) {}
    ~TurnUndone()
    {
        WinCapt& c = WinCapt::instance();
        // The thread is waited for first and its queued signals are delivered next. Stopping the
        // timer or resetting the bar earlier would let a late signal change them again.
        c.ThreadPivotImg->wait();
        QCoreApplication::processEvents();
        WinMain::instance().TimerAct->stop();
        c.ProgBarCalcul->hide();
        c.ProgBarCalcul->setMaximum(m_max);
        c.ProgBarCalcul->setValue(m_value);
    }
    // A copy would put the state back a second time.
    TurnUndone(const TurnUndone&) = delete;
    TurnUndone& operator=(const TurnUndone&) = delete;

private:
    int m_max;
    int m_value;
};

// Reads the file with giflib itself, so the check does not lean on Qt's reader. A file that cannot
// be opened or decoded gives an invalid size, which equals no real one.
QSize gifSizeByGiflib(const QString& path)
{
    int err = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &err);
    if (!gif)
        return {};
    // The size is copied out before DGifCloseFile frees the structure.
    const QSize size = DGifSlurp(gif) == GIF_OK ? QSize(gif->SWidth, gif->SHeight) : QSize();
    DGifCloseFile(gif, &err);
    return size;
}

} // namespace

TEST(SaveTarget, NamesOfSavedAndOpenedFiles)
{
    using Fncts::PictureFormat;
    const FolderItem folder("/pics");
    // A colon is legal in a file name and stays; a slash would start a folder, and the direction
    // override and the escape character are not printable, so each becomes one underscore.
    EXPECT_EQ(SaveTarget::inCaptureFolder(folder, "a:b", ".png").path(), "/pics/a:b.png");
    EXPECT_EQ(SaveTarget::inCaptureFolder(folder, "a/b", ".png").path(), "/pics/a_b.png");
    EXPECT_EQ(SaveTarget::inCaptureFolder(folder, QString::fromUtf16(u"good\u202Eexe\x1b"), ".png").path(),
              "/pics/good_exe_.png");
    // confirmed means that the target is the very name chosen in the dialog, so its own replace
    // question covered it. An appended extension makes a different name, shot into shot.jpg, and
    // the viewer has to ask.
    struct Case { const char* chosen; PictureFormat row; const char* target; PictureFormat format; bool confirmed; };
    // The extension is matched without regard to case and the typed spelling is kept. In v1.2 the
    // .2 is no written format, so .gif is added after it.
    const Case dialog[] = {{"/pics/Shot.PNG", PictureFormat::Png, "/pics/Shot.PNG", PictureFormat::Png, true},
                           {"/pics/shot", PictureFormat::Jpeg, "/pics/shot.jpg", PictureFormat::Jpeg, false},
                           // A typed extension of a written format chooses it.
                           {"/pics/saveas.jpg", PictureFormat::Png, "/pics/saveas.jpg", PictureFormat::Jpeg, true},
                           {"/pics/shot.png", PictureFormat::Jpeg, "/pics/shot.png", PictureFormat::Png, true},
                           {"/pics/scan.TIF", PictureFormat::Png, "/pics/scan.TIF", PictureFormat::Tiff, true},
                           {"/pics/v1.2", PictureFormat::Gif, "/pics/v1.2.gif", PictureFormat::Gif, false}};
    for (const Case& c : dialog) {
        const SaveTarget::Chosen t = SaveTarget::fromDialog(FolderItem(c.chosen), c.row);
        EXPECT_EQ(t.file.path(), c.target);
        EXPECT_EQ(t.format, c.format) << c.chosen;
        EXPECT_EQ(t.confirmed, c.confirmed) << c.chosen;
        EXPECT_FALSE(t.refused) << c.chosen;
    }
    // No base name, or a character the name field refuses, names no picture.
    for (const QString& refused : {QString("/pics/.png"), QString("/pics/..png"), QString("/pics/.jpeg"),
                                   QString("/pics/a\x1b.png"), QString::fromUtf16(u"/pics/a\u2066b")})
        EXPECT_TRUE(SaveTarget::fromDialog(FolderItem(refused), PictureFormat::Png).refused) << refused.toStdString();
    // The last extension alone is cut off, so archive.tar.gz gives archive.tar. Control characters
    // are replaced one for one: the escape becomes an underscore and the [31m after it stays.
    const std::pair<const char*, const char*> opened[] = {
        {"/p/photo.jpeg", "photo"}, {"/p/archive.tar.gz", "archive.tar"}, {"/p/README", "README"}, {"/p/a:b.png", "a:b"},
        {"/p/a\nb\tc\r.png", "a_b_c_"}, {"/p/a\x1b[31mb.png", "a_[31mb"}};
    for (const auto& [file, name] : opened)
        EXPECT_EQ(SaveTarget::nameOfOpened(FolderItem(file)), name);
}

TEST_F(ViewerFiles, OpeningTakesTheFilesNameAndResolution)
{
    WinCapt& c = capt();
    c.ActOuvrF(FolderItem(picture("holiday.png", gradient(40, 30), 300)));
    EXPECT_EQ(c.TxtFieldDpi->text(), "@4x - 300 x 300");
    EXPECT_EQ(c.TxtFieldNomSauv->text(), "holiday");
    EXPECT_FALSE(c.DrapSauverImg);

    // Over an unsaved picture the user is asked; cancelling keeps everything.
    c.DrapSauverImg = true;
    // No answer is queued, so the question counts as cancelled.
    c.ActOuvrF(FolderItem(picture("other.png", gradient(10, 10), 72)));
    ASSERT_EQ(dialogs.messageRequests.size(), 1);
    EXPECT_EQ(dialogs.messageRequests[0].message, Localisation::Txt_ImgNonSauv());
    EXPECT_EQ(c.TxtFieldNomSauv->text(), "holiday");
    EXPECT_TRUE(c.DrapSauverImg);
    EXPECT_EQ(c.ImgC_W, 40);

    // Without a file the open dialog asks, in the capture folder; cancelled, nothing changes.
    dialogs.messageAnswers << MessageAnswer::Action;
    // The queued answer lets the unsaved picture go, and the nil item then brings up the open
    // dialog, which has no answer and counts as cancelled.
    c.ActOuvrF(FolderItem());
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(c.ImgC_W, 40);
    EXPECT_EQ(system.beeps.size(), 2);
}

// A PNG of a few bytes whose header declares a w x h true-colour picture.
static QString declaredPng(const TempTree& tree, const QString& name, quint32 w, quint32 h)
{
    // The PNG checksum, CRC-32 worked bit by bit. 0 - (c & 1) is all ones when the low bit is set
    // and zero otherwise, so the polynomial is applied just for a set bit.
    const auto crc = [](const QByteArray& bytes) {
        quint32 c = 0xFFFFFFFF;
        for (const char b : bytes) {
            // Without the cast a byte of 0x80 or more could be sign-extended and flip the upper 24
            // bits of c.
            c ^= quint8(b);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
        }
        return ~c;
    };
    // PNG numbers have the high byte first: 13 becomes 00 00 00 0D. The length is passed because
    // zero bytes would otherwise end the text.
    const auto be32 = [](quint32 v) {
        const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    // Width and height take 4 bytes each and the five that follow make 13, the length written in
    // front of the chunk.
    const QByteArray ihdr = "IHDR" + be32(w) + be32(h) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // Each chunk is length, type, data and checksum, and the checksum covers type and data but not
    // the length. IDAT is empty: the header alone has to get the picture refused.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc(ihdr))
                           + be32(0) + "IDAT" + be32(crc("IDAT")) + be32(0) + "IEND" + be32(crc("IEND"));
    QFile f(tree.path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png);
    return f.fileName();
}

// The process keeps one decoding limit, sized from the machine: a picture
// beyond it is refused with a message naming it, and opening a picture
// leaves the limit in force for every other reader (the gallery's too).
TEST_F(ViewerFiles, APictureBeyondTheMemoryLimitIsRefusedAndTheLimitStays)
{
    WinCapt& c = capt();
    ASSERT_GE(QImageReader::allocationLimit(), 256);
    c.ActOuvrF(FolderItem(picture("small.png", gradient(10, 10), 72)));
    EXPECT_EQ(QImageReader::allocationLimit(), PictureLimit::megabytes());

    // At four bytes a pixel 200000 x 200000 would take 160 GB.
    c.ActOuvrF(FolderItem(declaredPng(tree, "huge.png", 200000, 200000)));
    ASSERT_EQ(dialogs.messageRequests.size(), 1);
    EXPECT_TRUE(dialogs.messageRequests[0].message.contains("huge.png"));
    EXPECT_TRUE(dialogs.messageRequests[0].message.contains("200000"));
    // The refused picture does not leave small.png in place: the viewer is empty afterwards.
    EXPECT_EQ(c.ImgC_W, 0);
    EXPECT_EQ(system.beeps.size(), 1);
    EXPECT_EQ(QImageReader::allocationLimit(), PictureLimit::megabytes());
}

// A 20000 x 20000 picture (400 MB in grey, beyond Qt's default limit of
// 256 MB) still opens.
TEST_F(ViewerFiles, ATwentyThousandPixelSquarePictureOpens)
{
    QImage grey(20000, 20000, QImage::Format_Grayscale8);
    ASSERT_FALSE(grey.isNull());
    grey.fill(90);
    const QString path = tree.path("big.png");
    ASSERT_TRUE(grey.save(path));
    // The test's own 400 MB are released, so that the picture is not in memory twice while it
    // opens.
    grey = QImage();
    capt().ActOuvrF(FolderItem(path));
    EXPECT_EQ(capt().ImgC_W, 20000);
    EXPECT_EQ(capt().ImgC_H, 20000);
    EXPECT_TRUE(dialogs.messageRequests.isEmpty());
}

// A name the field would refuse becomes a safe name, never the previous
// file's, so that the next save cannot land on that other file.
TEST_F(ViewerFiles, OpeningANameWithALineFeedGivesASafeName)
{
    WinCapt& c = capt();
    c.ActOuvrF(FolderItem(picture("first.png", gradient(10, 10), 72)));
    c.ActOuvrF(FolderItem(picture("two\nlines.png", gradient(12, 10), 72)));
    EXPECT_EQ(c.TxtFieldNomSauv->text(), "two_lines");
    EXPECT_EQ(c.ImgC_W, 12);
    // false saves under the field's name in the capture folder; true would go through the save
    // dialog.
    c.ActSauvF(false);
    EXPECT_TRUE(QFileInfo::exists(captured("two_lines.png")));
    EXPECT_FALSE(QFileInfo::exists(captured("first.png")));
}

TEST_F(ViewerFiles, AnEmptyNameSavesAsCaptWithTheResolution)
{
    WinCapt& c = capt();
    c.ActOuvrF(FolderItem(picture("p.png", gradient(40, 30), 300)));
    // Both the field and the remembered name are emptied, or the remembered one could be used in
    // place of Capt.
    c.TxtFieldNomSauv->clear();
    c.MemDefNomSauv.clear();
    c.DrapSauverImg = true;
    QTest::mouseClick(c.PushButtSaveFich, Qt::LeftButton);
    const QImage back(captured("Capt.png"));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(40, 30));
    EXPECT_EQ(pictureDpiH(back), 300);
    EXPECT_EQ(c.TxtFieldNomSauv->text(), "Capt");
    EXPECT_FALSE(c.DrapSauverImg);
    EXPECT_EQ(c.TxtFieldDpi->text(), "@4x - 300 x 300") << "the display image is back";
    EXPECT_FALSE(c.AffEnCours);
}

// Each row writes its extension; every file reads back at the picture's size,
// with its resolution where the format keeps one.
TEST_F(ViewerFiles, EveryFormatRowWritesItsFile)
{
    WinCapt& c = capt();
    showPicture(gradient(50, 20), 144);
    c.TxtFieldNomSauv->setText("a:b");
    const std::pair<const char*, const char*> rows[] = {
        {"Png", "a:b.png"}, {"Jpeg", "a:b.jpg"}, {"Bmp", "a:b.bmp"}, {"Tiff", "a:b.tiff"}, {"Gif", "a:b.gif"}};
    for (const auto& [row, file] : rows) {
        selectFormat(row);
        c.ActSauvF(false);
        QImageReader reader(captured(file));
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << file;
        EXPECT_EQ(back.size(), QSize(50, 20)) << file;
        // GIF is not asked for a resolution; its size is checked a second time with giflib.
        if (QString(row) == "Gif")
            EXPECT_EQ(gifSizeByGiflib(captured(file)), QSize(50, 20));
        else
            EXPECT_EQ(pictureDpiH(back), 144) << file;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// 72 dpi is stored as 2835 dots per metre (72.00), also for a picture that
// came in with 2834 (71.98, which rounds to 72 dpi on screen).
TEST_F(ViewerFiles, SeventyTwoDpiIsSavedAs2835DotsPerMetre)
{
    WinCapt& c = capt();
    QImage pic = gradient(20, 10);
    pic.setDotsPerMeterX(2834);
    pic.setDotsPerMeterY(2834);
    showPicture(pic, 72);
    c.TxtFieldNomSauv->setText("dpi");
    for (const char* row : {"Png", "Bmp"}) {
        selectFormat(row);
        c.ActSauvF(false);
        // The lower-case row name is the extension for these two rows; for Jpeg it would not be,
        // since that row writes .jpg.
        const QImage back(captured(QString("dpi.") + QString(row).toLower()));
        EXPECT_EQ(back.dotsPerMeterX(), 2835) << row;
        EXPECT_EQ(back.dotsPerMeterY(), 2835) << row;
    }
}

TEST_F(ViewerFiles, TheDialogPathAppendsTheExtensionAndAsksBeforeReplacing)
{
    WinCapt& c = capt();
    showPicture(gradient(20, 10));
    selectFormat("Jpeg");
    c.TxtFieldNomSauv->setText("shot");
    dialogs.fileAnswers << FolderItem(tree.path("shot"));
    c.ActSauvF(true);
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(tree.path("shot.jpg")));
    EXPECT_TRUE(dialogs.messageRequests.isEmpty());

    // The same name again: the viewer asks itself, and a refusal keeps the file.
    QFile(tree.path("shot.jpg")).resize(3);
    dialogs.fileAnswers << FolderItem(tree.path("shot"));
    c.ActSauvF(true);
    ASSERT_EQ(dialogs.messageRequests.size(), 1);
    EXPECT_TRUE(dialogs.messageRequests[0].message.contains("shot.jpg"));
    // The file was cut to 3 bytes, so an unchanged size shows that nothing was written over it.
    EXPECT_EQ(QFileInfo(tree.path("shot.jpg")).size(), 3);

    // A name that ends in the row's extension counts as confirmed by the dialog.
    dialogs.fileAnswers << FolderItem(tree.path("shot.JPG"));
    QFile(tree.path("shot.JPG")).open(QIODevice::WriteOnly);
    c.ActSauvF(true);
    // Still the one question from before: the extension counts in either case and nothing was
    // appended.
    EXPECT_EQ(dialogs.messageRequests.size(), 1);
    // The file was made empty, so a size above 100 bytes shows that it was replaced.
    EXPECT_GT(QFileInfo(tree.path("shot.JPG")).size(), 100);
}

// What is not a regular file at the target is named as what it is, and no
// replacing is offered: a folder, a FIFO.
TEST_F(ViewerFiles, AFolderOrFifoInTheWayIsNamedAndNeverReplaced)
{
    WinCapt& c = capt();
    showPicture(gradient(20, 10));
    // The folder has a file in it, whose survival is checked at the end.
    tree.file("captures/Capt.png/mine.txt", "keep");
    ASSERT_EQ(mkfifo(QFile::encodeName(captured("pipe.png")).constData(), 0600), 0);
    const std::pair<const char*, QString> cases[] = {{"Capt", Localisation::Txt_DossSurCible()},
                                                      {"pipe", Localisation::Txt_PasFichSurCible()}};
    for (const auto& [name, text] : cases) {
        dialogs.clear();
        c.TxtFieldNomSauv->setText(name);
        c.DrapSauverImg = true;
        dialogs.messageAnswers << MessageAnswer::Action; // would replace, were it asked
        c.ActSauvF(false);
        ASSERT_EQ(dialogs.messageRequests.size(), 1) << name;
        EXPECT_EQ(dialogs.messageRequests[0].message, Fncts::filledText(text, QString(name) + ".png"));
        // No cancel caption means a plain notice with nothing to choose, so the queued answer
        // cannot lead to a replacement.
        EXPECT_TRUE(dialogs.messageRequests[0].cancelCaption.isEmpty());
        EXPECT_TRUE(c.DrapSauverImg);
        EXPECT_FALSE(c.AffEnCours);
    }
    EXPECT_TRUE(QFileInfo::exists(captured("Capt.png/mine.txt")));
    EXPECT_FALSE(QFileInfo(captured("pipe.png")).isFile());
}

// Save As with "saveas.jpg" typed while the popup says Png writes a JPEG of
// that name and the popup follows; ".png" alone is refused with a message.
TEST_F(ViewerFiles, ATypedExtensionChoosesTheFormatAndAnEmptyBaseIsRefused)
{
    WinCapt& c = capt();
    showPicture(gradient(20, 10));
    selectFormat("Png");
    dialogs.fileAnswers << FolderItem(tree.path("saveas.jpg"));
    c.ActSauvF(true);
    // The reader recognises the data, so this shows that the content is JPEG and not the name
    // alone.
    EXPECT_EQ(QImageReader(tree.path("saveas.jpg")).format(), "jpeg");
    EXPECT_FALSE(QFileInfo::exists(tree.path("saveas.jpg.png")));
    EXPECT_EQ(c.PopMenuTypImg->currentText(), "Jpeg");
    EXPECT_TRUE(dialogs.messageRequests.isEmpty());

    c.DrapSauverImg = true;
    dialogs.fileAnswers << FolderItem(tree.path(".png"));
    c.ActSauvF(true);
    ASSERT_EQ(dialogs.messageRequests.size(), 1);
    EXPECT_EQ(dialogs.messageRequests[0].message, Fncts::filledText(Localisation::Txt_NomSauvRefuse(), ".png"));
    EXPECT_FALSE(QFileInfo::exists(tree.path(".png")));
    EXPECT_FALSE(QFileInfo::exists(tree.path("..png")));
    EXPECT_TRUE(c.DrapSauverImg);
    EXPECT_FALSE(c.AffEnCours);
}

TEST_F(ViewerFiles, AFailedSaveIsLoggedWithItsReason)
{
    WinCapt& c = capt();
    showPicture(gradient(20, 10));
    c.DrapSauverImg = true;
    dialogs.fileAnswers << FolderItem(tree.path("gone/shot"));
    LogCapture log;
    c.ActSauvF(true);
    EXPECT_TRUE(c.DrapSauverImg);
    // The picture goes to a temporary file first, and as the folder gone does not exist that file
    // cannot be made. The logged path already has the .png that was appended to shot.
    EXPECT_TRUE(log.has("lumarind.files", "write failed: no temporary file could be made - " + tree.path("gone/shot.png")
                                              + " : No such file or directory"))
        << log.lines("lumarind.files").join('\n').toStdString();
}

TEST_F(ViewerFiles, ASaveRevealsTheFileWhenThePreferenceSaysSo)
{
    RecordingViewer viewer;
    WinCapt& c = capt();
    showPicture(gradient(20, 10));
    c.TxtFieldNomSauv->setText("one");
    c.ActSauvF(false);
    EXPECT_TRUE(viewer.shown.isEmpty());
    WinPref::instance().CheckBoxAffApEnreg->setChecked(true);
    c.ActSauvF(false); // replaces one.png after the question
    EXPECT_TRUE(viewer.shown.isEmpty()) << "the replace question was declined";
    dialogs.messageAnswers << MessageAnswer::Action;
    c.ActSauvF(false);
    // Two of the three saves wrote a file, the first with the preference off, so one entry is
    // expected.
    ASSERT_EQ(viewer.shown.size(), 1);
    EXPECT_EQ(viewer.shown[0].toLocalFile(), captured("one.png"));
}

TEST_F(ViewerFiles, AWidePictureOpensCropsAndSaves)
{
    WinCapt& c = capt();
    c.ActOuvrF(FolderItem(picture("wide.png", gradient(40000, 100), 72)));
    ASSERT_EQ(c.ImgC_W, 40000);
    c.AffEnCours = true;
    // Does by hand what a crop does: the cut picture replaces ImgCapt, the two size fields follow
    // and the display image is built again. The cut starts at column 30000, row 10, and is 9000 x
    // 80.
    c.ImgCapt = c.CropImg(c.ImgCapt, 72, 72, 30000, 10, 9000, 80);
    c.ImgC_W = 9000;
    c.ImgC_H = 80;
    c.CoeffDim = 1; // the picture came in at a lowered dimension: the viewer's side limit
    c.FaireImgDest(true, false);
    c.ActSauvF(false);
    const QImage back(captured("wide.png"));
    ASSERT_EQ(back.size(), QSize(9000, 80));
    // gradient keeps the column in red modulo 256 and the row in green, so column 30000 gives 48
    // and row 10 gives 10.
    EXPECT_EQ(back.pixel(0, 0), qRgb(30000 % 256, 10, 0));
}

TEST_F(ViewerFiles, TheFileMenuItemsFollowTheSaveButtonAndDoTheirWork)
{
    MenuCommands::addMenuHandlers();
    WinCapt& c = capt();
    // The items are enabled or disabled when the menu bar is selected, so each check of them comes
    // after this call.
    app().Event_MenuBarSelected();
    EXPECT_TRUE(CaptChoiFich()->isEnabled());
    EXPECT_FALSE(CaptEnreg()->isEnabled()) << "nothing to save";
    EXPECT_FALSE(CaptEnregSs()->isEnabled());

    dialogs.fileAnswers << FolderItem(picture("menu.png", gradient(30, 30), 72));
    MenuCommands::CaptChoiFich_Action();
    EXPECT_EQ(c.ImgC_W, 30);
    EXPECT_TRUE(c.isVisible());
    app().Event_MenuBarSelected();
    ASSERT_TRUE(CaptEnreg()->isEnabled());
    ASSERT_TRUE(CaptEnregSs()->isEnabled());

    MenuCommands::CaptEnreg_Action();
    EXPECT_TRUE(QFileInfo::exists(captured("menu.png")));
    dialogs.fileAnswers << FolderItem(tree.path("chosen"));
    MenuCommands::CaptEnregSs_Action();
    EXPECT_TRUE(QFileInfo::exists(tree.path("chosen.png")));
}

TEST_F(ViewerFiles, ASaveThatFailsSaysWhatFailedAndWhy)
{
    WinCapt& c = capt();
    showPicture(gradient(20, 10));
    struct Case { QString name; FolderItem chosen; QString reason; };
    // The first name, 300 letters, is longer than the 255 bytes that common Linux file systems
    // allow; the second points into a folder that does not exist. A nil chosen item means the save
    // skips the dialog.
    const Case cases[] = {
        {QString(300, u'n'), FolderItem(), "File name too long"},
        {"p", FolderItem(tree.path("gone/p.png")), "No such file or directory"},
    };
    for (const Case& k : cases) {
        dialogs.clear();
        c.DrapSauverImg = true;
        c.TxtFieldNomSauv->setText(k.name);
        if (!k.chosen.isNil())
            dialogs.fileAnswers << k.chosen;
        // The path is built from the field as it reads now, not from k.name, in case the field has
        // changed the text.
        const QString path = k.chosen.isNil() ? captured(c.TxtFieldNomSauv->text() + ".png") : k.chosen.path();
        c.ActSauvF(!k.chosen.isNil());
        ASSERT_EQ(dialogs.messageRequests.size(), 1) << k.reason.toStdString();
        const MessageRequest r = dialogs.messageRequests[0];
        EXPECT_EQ(r.message, Localisation::Txt_ImgNonEnreg());
        // The explanation is the path, made breakable for the dialog, then the system's reason on
        // a line of its own.
        EXPECT_EQ(r.explanation, Fncts::wrappablePath(path) + '\n' + k.reason);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << "no assertion wording";
        EXPECT_TRUE(c.DrapSauverImg);
    }
}

// A disk that fills up during the write, in every format: the dialog gives
// the system's reason, no file is left and the picture stays unsaved.
TEST_F(ViewerFiles, AFullDiskSaysWhyInEveryFormatAndThePictureStaysUnsaved)
{
    WinCapt& c = capt();
    QImage noise(200, 200, QImage::Format_RGBX64);
    // The products are cut to 16 bits, so neighbouring pixels differ widely: x = 8, y = 0 gives
    // 63352 and x = 9 wraps to 5735. Such a picture compresses badly and stays above the limit of
    // 4096 bytes.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            noise.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 7919 + y * 104729), quint16(x * y * 31), 0));
    showPicture(noise);
    c.TxtFieldNomSauv->setText("full");
    for (const char* row : {"Png", "Jpeg", "Bmp", "Tiff", "Gif"}) {
        dialogs.clear();
        selectFormat(row);
        c.DrapSauverImg = true;
        {
            // The limit holds for this inner block alone; it has to be gone before the checks and
            // the next row.
            const FileSizeLimit full(4096);
            c.ActSauvF(false);
        }
        ASSERT_EQ(dialogs.messageRequests.size(), 1) << row;
        EXPECT_EQ(dialogs.messageRequests[0].message, Localisation::Txt_ImgNonEnreg()) << row;
        EXPECT_TRUE(dialogs.messageRequests[0].explanation.endsWith("\nFile too large"))
            << row << dialogs.messageRequests[0].explanation.toStdString();
        EXPECT_TRUE(c.DrapSauverImg) << row;
        // An empty folder means that neither the target nor a partly written temporary file stayed
        // behind.
        EXPECT_EQ(tree.listing("captures"), QStringList()) << row;
    }
}

// A picture with its own profile, turned or cut, is saved with that profile
// and its 16 bits a channel, as a mirrored one always was.
TEST_F(ViewerFiles, ATurnedOrCutPictureIsSavedInItsColourSpaceAndDepth)
{
    WinCapt& c = capt();
    const TurnUndone undone;
    QImage pic(40, 30, QImage::Format_RGBX64);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            pic.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 1601), quint16(y * 2113), quint16(x * y * 53)));
    pic.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    c.ActOuvrF(FolderItem(picture("profiled.png", pic, 72)));
    ASSERT_EQ(c.ImgCapt.colorSpace(), pic.colorSpace());
    QTest::mouseClick(c.PushButtRotC, Qt::LeftButton);
    // DrapMenu is true again when the rotation is over; until then the event loop runs, for 20
    // seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([] { return Fncts::DrapMenu; }, 20000));
    c.TxtFieldNomSauv->setText("turned");
    c.ActSauvF(false);
    c.AffEnCours = true;
    c.ImgCapt = c.CropImg(c.ImgCapt, 72, 72, 5, 5, 20, 10);
    c.ImgC_W = 20;
    c.ImgC_H = 10;
    c.FaireImgDest(true, false);
    c.TxtFieldNomSauv->setText("cut");
    c.ActSauvF(false);
    for (const char* name : {"turned.png", "cut.png"}) {
        const QImage back(captured(name));
        EXPECT_EQ(back.colorSpace(), pic.colorSpace()) << name;
        EXPECT_EQ(back.format(), QImage::Format_RGBX64) << name;
    }
    // A half turn puts (39 - x, 29 - y) at (x, y), so (5, 5) comes from (34, 24).
    EXPECT_EQ(QImage(captured("cut.png")).pixelColor(0, 0), pic.pixelColor(34, 24)) << "(5, 5) of the half turn";
}

// The process's resident memory in bytes.
static qint64 residentBytes()
{
    // The second field of statm is the number of resident pages, so it is multiplied by the page
    // size. -1 means that it could not be read.
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Opening a picture after a rotation gives back the memory of the turned
// one: the process is as large as before the large picture came.
TEST_F(ViewerFiles, OpeningAPictureFreesTheTurnedOne)
{
    WinCapt& c = capt();
    const TurnUndone undone;
    const QString small = picture("small.png", gradient(1, 1), 72);
    // 144,000,000 bytes; LL has the product worked out in 64 bits.
    constexpr qint64 kPicture = 6000LL * 6000 * 4;
    const qint64 start = residentBytes();
    {
        // The image lives in its own block because QImage shares its pixels: a copy kept by the
        // test would hold the memory that is measured.
        QImage big(6000, 6000, QImage::Format_RGB32);
        big.fill(Qt::darkCyan);
        showPicture(big);
    }
    QTest::mouseClick(c.PushButtRotC, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return Fncts::DrapMenu; }, 20000));
    ASSERT_EQ(c.ImgCapt.size(), QSize(6000, 6000));
    // This shows that the large picture really is counted; without it the last check could pass
    // for nothing.
    ASSERT_GT(residentBytes() - start, kPicture);
    dialogs.messageAnswers << MessageAnswer::Action; // the turned picture may go
    c.ActOuvrF(FolderItem(small));
    EXPECT_EQ(c.ImgC_W, 1);
    // A quarter of a picture, 36 MB, is left as room for what the process keeps for other uses.
    EXPECT_LT(residentBytes() - start, kPicture / 4) << start << " then " << residentBytes();
}

TEST_F(ViewerFiles, AFailedSavesLongPathWrapsInTheDialog)
{
    QtRunner runner;
    WinCapt& c = capt();
    showPicture(gradient(20, 10));
    c.TxtFieldNomSauv->setText(QString(300, u'n'));
    int width = 0;
    // Registered before the save because the box is modal: ActSauvF does not return until a button
    // is clicked.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        width = box->width();
        box->buttons().first()->click();
    });
    c.ActSauvF(false);
    // A width still at 0 would mean that no box appeared.
    EXPECT_GT(width, 0);
    EXPECT_LT(width, 700);
}

TEST_F(ViewerFiles, AnUnreadablePictureSaysWhichFileAndWhy)
{
    WinCapt& c = capt();
    // A valid PNG is made in memory so that a half of it can be written: its signature is right
    // and its data stop early.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        gradient(64, 64).save(&buffer, "PNG");
    }
    const std::pair<const char*, QByteArray> files[] = {
        {"truncated.png", png.left(png.size() / 2)}, {"garbage.png", QByteArray(500, '\x5a')},
        {"empty.png", QByteArray()}, {"text.png", "just some words\n"}};
    for (const auto& [name, bytes] : files) {
        dialogs.clear();
        system.beeps.clear();
        c.ActOuvrF(FolderItem(tree.file(name, bytes)));
        EXPECT_TRUE(c.ImgCapt.isNull()) << name;
        EXPECT_EQ(system.beeps.size(), 1) << name;
        ASSERT_EQ(dialogs.messageRequests.size(), 1) << name;
        EXPECT_EQ(dialogs.messageRequests[0].message, Fncts::filledText(Localisation::Txt_ImgIllisible(), name));
        EXPECT_FALSE(dialogs.messageRequests[0].explanation.isEmpty()) << name;
    }
}

// The open dialog offers exactly what the installed plug-ins read (no PICT,
// which nothing reads here), and a dropped WebP opens as one chosen would.
TEST_F(ViewerFiles, TheOpenDialogAndTheDropTakeWhatThePlugInsRead)
{
    capt().ActOuvrF(FolderItem());
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const QString filter = dialogs.fileRequests[0].filter;
    // Takes what stands between the brackets: "(*.png *.jpg)" gives "*.png *.jpg". The comparison
    // also holds the order of the plug-in list.
    const QString patterns = filter.section('(', 1).chopped(1);
    QStringList expected;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        expected << "*." + QString::fromLatin1(format);
    EXPECT_EQ(patterns.split(' '), expected) << filter.toStdString();
    EXPECT_FALSE(filter.contains("*.pct"));

    if (!QImageReader::supportedImageFormats().contains("webp"))
        GTEST_SKIP() << "no WebP plug-in";
    QImage pic(12, 8, QImage::Format_RGB32);
    pic.fill(Qt::red);
    ASSERT_TRUE(pic.save(tree.path("shot.webp")));
    capt().CanvImg_DropObject({FolderItem(tree.path("shot.webp"))});
    EXPECT_EQ(capt().ImgC_W, 12);
    EXPECT_EQ(capt().TxtFieldNomSauv->text(), "shot");
}

// A JPEG whose data stop half way opens all the same, with one notice that
// names the file and the rows that could be read.
TEST_F(ViewerFiles, ATruncatedJpegOpensWithOneNoticeOfWhatCouldBeRead)
{
    QImage pic(64, 256, QImage::Format_RGB32);
    // Each pixel differs from its neighbours so that the coded data spread over the rows, and half
    // of the bytes ends part way down the picture.
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            pic.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (y * 5) % 256));
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(pic.save(&out, "jpeg", 95));
    tree.file("cut.jpg", jpeg.left(jpeg.size() / 2));
    capt().ActOuvrF(FolderItem(tree.path("cut.jpg")));
    // The picture keeps its full size though the lower rows could not be decoded.
    EXPECT_EQ(QSize(capt().ImgC_W, capt().ImgC_H), QSize(64, 256));
    ASSERT_EQ(dialogs.messageRequests.size(), 1);
    const QString notice = dialogs.messageRequests[0].message;
    // The text is a template, and its first piece comes before the file name.
    EXPECT_TRUE(notice.startsWith(Fncts::FracTexte(Localisation::Txt_ImgEndommagee(), 1) + "cut.jpg"))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(" 256")) << notice.toStdString();
    EXPECT_EQ(system.beeps.size(), 1);

    // A whole JPEG says nothing.
    dialogs.clear();
    ASSERT_TRUE(pic.save(tree.path("whole.jpg"), "jpeg", 95));
    capt().ActOuvrF(FolderItem(tree.path("whole.jpg")));
    EXPECT_TRUE(dialogs.messageRequests.isEmpty());
}

TEST_F(ViewerFiles, AFifoOrAFolderGivenAsAPictureIsNamedAndNeverWaitedOn)
{
    WinCapt& c = capt();
    const QString fifo = tree.path("pipe.png");
    // Opening a FIFO to read waits until something opens it to write, and nothing does here. A
    // viewer that opened it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The link gives the folder a picture's name, and the message must use that name, not photos.
    QFile::link(tree.folder("photos"), tree.path("folder.png"));
    const std::pair<QString, QString> refused[] = {{fifo, Localisation::Txt_EstTube()},
                                                   {tree.path("folder.png"), Localisation::Txt_EstDossier()}};
    for (const auto& [path, why] : refused) {
        dialogs.clear();
        system.beeps.clear();
        c.ActOuvrF(FolderItem(path));
        EXPECT_TRUE(c.ImgCapt.isNull());
        EXPECT_EQ(system.beeps.size(), 1);
        ASSERT_EQ(dialogs.messageRequests.size(), 1) << path.toStdString();
        EXPECT_EQ(dialogs.messageRequests[0].message,
                  Fncts::filledText(Localisation::Txt_ImgIllisible(), QFileInfo(path).fileName()));
        EXPECT_EQ(dialogs.messageRequests[0].explanation, why);
    }
}
