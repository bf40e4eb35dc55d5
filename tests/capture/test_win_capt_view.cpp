// Pictures coming into the viewer, the destination picture and the view's painting.
#include "capture/viewer_fixture.h"
#include "mainwin/win_transp.h"
#include "support/temp_tree.h"

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

QString savedPicture(const TempTree& tree, const QString& name, QImage pic, qint16 dpiH, qint16 dpiV)
{
    setPictureDpi(pic, dpiH, dpiV);
    const QString path = tree.path(name);
    EXPECT_TRUE(pic.save(path));
    return path;
}

// Rewrites the pHYs chunk of a PNG that Qt wrote with a resolution: both
// axes get `dotsPerMetre` as the file's unsigned 32-bit value.
void setPhys(const QString& path, quint32 dotsPerMetre)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray png = f.readAll();
    const qsizetype at = png.indexOf("pHYs");
    ASSERT_GT(at, 0);
    for (int axis = 0; axis < 2; ++axis)
        for (int b = 0; b < 4; ++b)
            png[at + 4 + axis * 4 + b] = char(dotsPerMetre >> (24 - 8 * b));
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : png.mid(at, 4 + 9)) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    crc = ~crc;
    for (int b = 0; b < 4; ++b)
        png[at + 13 + b] = char(crc >> (24 - 8 * b));
    f.seek(0);
    f.write(png);
}

} // namespace

using ViewerView = ViewerFixture;

TEST_F(ViewerView, TheEmptyViewReadsItsPlaceholdersAndPaintsGreyInABlackOutline)
{
    WinCapt& c = capt();
    c.show();
    EXPECT_EQ(readOuts(), QStringList({"x1 - 0 x 0", "@1x - 72 x 72", "100%"}));
    EXPECT_TRUE(c.ImgCapt.isNull());
    EXPECT_TRUE(c.ImgDest.isNull());
    EXPECT_EQ(c.CoeffDpi, 1);
    EXPECT_EQ(c.BaseDpiH, 72);
    EXPECT_FALSE(c.AffEnCours);
    EXPECT_FALSE(c.PushButtSaveFich->isEnabled());

    const QImage view = c.CanvImg->grab().toImage();
    const int w = view.width(), h = view.height();
    for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, 0)})
        EXPECT_EQ(view.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(1, 1), QPoint(w / 2, h / 2), QPoint(w - 2, h - 2)})
        EXPECT_EQ(view.pixel(p), qRgb(0x80, 0x80, 0x80)) << p.x() << "," << p.y();
}

TEST_F(ViewerView, AFileGivesItsResolutionAndACapturePicksTheScreens)
{
    TempTree tree;
    WinCapt& c = capt();
    const struct {
        qint16 h, v;
        qint16 coeff, baseH, baseV;
        const char* dpi;
    } files[] = {
        {300, 300, 4, 75, 75, "@4x - 300 x 300"}, {96, 96, 1, 96, 96, "@1x - 96 x 96"},
        {200, 200, 2, 100, 100, "@2x - 200 x 200"}, {72, 300, 2, 36, 150, "@2x - 72 x 300"},
        {50, 50, 1, 50, 50, "@1x - 50 x 50"},
    };
    for (const auto& f : files) {
        c.DebutCapt(FolderItem(savedPicture(tree, "p.png", gradient(30, 20), f.h, f.v)), false, false);
        EXPECT_EQ(c.CoeffDpi, f.coeff) << f.dpi;
        EXPECT_EQ(c.BaseDpiH, f.baseH) << f.dpi;
        EXPECT_EQ(c.BaseDpiV, f.baseV) << f.dpi;
        EXPECT_EQ(c.TxtFieldDpi->text(), f.dpi);
        EXPECT_EQ(c.TxtFieldDim->text(), "x1 - 30 x 20");
    }
    EXPECT_EQ(c.CanvX, 335);
    EXPECT_EQ(c.CanvY, 197);

    // A capture takes the screen's scale, 1 here, whatever the file says.
    c.DebutCapt(FolderItem(tree.path("p.png")), false, true);
    EXPECT_EQ(c.CoeffDpi, 1);
    EXPECT_EQ(c.TxtFieldDpi->text(), "@1x - 72 x 72");
    EXPECT_EQ(pictureDpiH(c.ImgCapt), 72);
    EXPECT_TRUE(system.beeps.isEmpty());
    EXPECT_TRUE(c.PushButtSaveFich->isEnabled());
}

TEST_F(ViewerView, AnUnreadableFileBeepsAndAMissingOneGivesTheEmptyViewQuietly)
{
    TempTree tree;
    WinCapt& c = capt();
    c.DebutCapt(FolderItem(tree.file("broken.png", "not a picture")), false, false);
    EXPECT_EQ(system.beeps.size(), 1);
    EXPECT_EQ(readOuts(), QStringList({"x1 - 0 x 0", "@1x - 72 x 72", "100%"}));
    EXPECT_TRUE(c.ImgDest.isNull());

    c.DebutCapt(FolderItem(tree.path("gone.png")), false, false);
    EXPECT_EQ(system.beeps.size(), 1);
    EXPECT_TRUE(c.ImgCapt.isNull());
}

TEST_F(ViewerView, AVeilCaptureIsCutToTheVeilEvenWhereItLeavesTheScreen)
{
    TempTree tree;
    WinTransp& veil = WinTransp::instance();
    const QRect before = veil.geometry();
    veil.setGeometry(-50, 10, 100, 80);
    const QRect onScreen = veil.geometry().translated(-QGuiApplication::primaryScreen()->geometry().topLeft());
    WinCapt& c = capt();
    c.DebutCapt(FolderItem(savedPicture(tree, "capt.png", gradient(300, 200), 72, 72)), true, true);
    veil.setGeometry(before);

    ASSERT_EQ(c.ImgCapt.size(), QSize(100, 80));
    EXPECT_EQ(c.ImgC_W, 100);
    EXPECT_EQ(c.ImgC_H, 80);
    // Left of the screen the picture holds nothing; then the capture from its column 0.
    const int firstOnScreen = -onScreen.x();
    EXPECT_EQ(qAlpha(c.ImgCapt.pixel(firstOnScreen - 1, 5)), 0);
    EXPECT_EQ(c.ImgCapt.pixel(firstOnScreen, 5), qRgb(0, (onScreen.y() + 5) % 256, 0));
    EXPECT_EQ(c.TxtFieldDim->text(), "x1 - 100 x 80");
}

TEST_F(ViewerView, ThePictureIsShownAtItsPixelSizeOverTheDpiCoefficient)
{
    WinCapt& c = capt();
    c.show();
    QImage red(1341, 100, QImage::Format_RGB32);
    red.fill(qRgb(200, 0, 0));
    showPicture(red, 144);
    ASSERT_EQ(c.CoeffDpi, 2);
    EXPECT_EQ(c.destOnView(), QRectF(0, 172, 670.5, 50));
    const QImage view = c.CanvImg->grab().toImage();
    EXPECT_EQ(view.pixel(300, 180), qRgb(200, 0, 0));
    EXPECT_EQ(view.pixel(300, 170), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(view.pixel(300, 223), qRgb(0x80, 0x80, 0x80));
}

// Zoomed in to the top of the scale, the viewer holds no picture larger
// than the working one: the view draws its visible part at the shown scale.
TEST_F(ViewerView, AZoomToTheTopHoldsNoLargerPictureAndDrawsTheVisiblePart)
{
    WinCapt& c = capt();
    c.show();
    QImage pic(1920, 1080, QImage::Format_RGB32);
    pic.fill(qRgb(200, 0, 0));
    QPainter(&pic).fillRect(960, 0, 960, 1080, QColor(0, 0, 200));
    showPicture(pic);
    c.TxtFieldEch->setText("3000");
    EXPECT_EQ(c.TxtFieldEch->text(), "1706%");
    EXPECT_EQ(c.ImgDest.size(), QSize(32755, 18425));
    EXPECT_FALSE(c.ImgDest.holdsPixels());
    const QImage view = c.CanvImg->grab().toImage();
    EXPECT_EQ(view.pixel(c.CanvX - 30, c.CanvY), qRgb(200, 0, 0));
    EXPECT_EQ(view.pixel(c.CanvX + 30, c.CanvY), qRgb(0, 0, 200));

    // Back at 100 % the display picture is the working one again.
    c.PushButtEchDef->click();
    EXPECT_TRUE(c.ImgDest.holdsPixels());
    EXPECT_EQ(c.ImgDest.size(), QSize(1920, 1080));
}

// Magnified, the view shows each pixel of the saved picture as a sharp
// square (drawn on the fly, or held for a reduced output); reduced, it is
// smooth; and the saved picture at a larger dimension stays smooth.
TEST_F(ViewerView, AMagnifiedViewShowsSharpSquaresAndTheSaveStaysSmooth)
{
    WinCapt& c = capt();
    c.show();
    QImage pic(2, 1, QImage::Format_RGB32);
    pic.setPixel(0, 0, qRgb(0, 0, 0));
    pic.setPixel(1, 0, qRgb(255, 255, 255));
    const auto sharpSquares = [&] {
        const QRect on = c.destOnView().toRect();
        const QImage view = c.CanvImg->grab().toImage();
        bool sharp = true;
        for (int x = on.left(); x <= on.right(); ++x) {
            const int v = qRed(view.pixel(x, on.center().y()));
            sharp = sharp && (v == 0 || v == 255);
        }
        return sharp && qRed(view.pixel(on.left(), on.center().y())) == 0
               && qRed(view.pixel(on.right(), on.center().y())) == 255;
    };
    showPicture(pic);
    c.TxtFieldEch->setText("400");
    ASSERT_EQ(c.ImgDest.size(), QSize(8, 4));
    EXPECT_TRUE(sharpSquares()) << "drawn on the fly";

    QImage wide(400, 10, QImage::Format_RGB32);
    QPainter(&wide).fillRect(0, 0, 200, 10, Qt::black);
    QPainter(&wide).fillRect(200, 0, 200, 10, Qt::white);
    showPicture(wide);
    c.ChgtEchDpiDim(0, 0, -1, false); // /2: 200 x 5 saved
    c.TxtFieldEch->setText("150");
    ASSERT_TRUE(c.ImgDest.holdsPixels());
    EXPECT_TRUE(sharpSquares()) << "held";

    // Below 100 % a hard edge is smoothed.
    QImage stripes(40, 4, QImage::Format_RGB32);
    for (int x = 0; x < 40; ++x)
        QPainter(&stripes).fillRect(x, 0, 1, 4, x % 2 ? Qt::white : Qt::black);
    showPicture(stripes);
    c.TxtFieldEch->setText("50");
    const int mid = qRed(c.ImgDest.pixels().pixel(5, 1));
    EXPECT_GT(mid, 20);
    EXPECT_LT(mid, 235);

    // The save image at x2 of the two pixels is smooth.
    showPicture(pic);
    c.ChgtEchDpiDim(0, 0, 1, false);
    c.TxtFieldEch->setText("400");
    c.AffEnCours = true;
    c.FaireImgDest(false, false);
    ASSERT_EQ(c.ImgDest.size(), QSize(4, 2));
    const int between = qRed(c.ImgDest.pixels().pixel(1, 0));
    EXPECT_GT(between, 0);
    EXPECT_LT(between, 255);
}

// A file may declare any resolution: what lies beyond the viewer's range
// (the 32767 dpi of pHYs 1290039, 50800 dpi, pHYs values of 2^31 and more)
// is held inside it, at a coefficient that shows the picture,
// reads exactly the range's ends and is saved with the picture.
TEST_F(ViewerView, AnOutOfRangeResolutionIsClampedToTheRangeAndSaved)
{
    TempTree tree;
    WinCapt& c = capt();
    const struct {
        qint64 dotsPerMetre;
        const char* readOut;
    } cases[] = {{1290039, "@17x - 1200 x 1200"}, {2000000, "@17x - 1200 x 1200"},
                 {0xFFFFFFFFLL, "@17x - 1200 x 1200"}, {0x80000000LL, "@17x - 1200 x 1200"},
                 {39370, "@14x - 1000 x 1000"}};
    for (const auto& k : cases) {
        const QString path = savedPicture(tree, "dense.png", gradient(30, 20), 72, 72);
        setPhys(path, quint32(k.dotsPerMetre));
        c.DebutCapt(FolderItem(path), false, false);
        EXPECT_EQ(c.TxtFieldDpi->text(), k.readOut) << k.dotsPerMetre;
        c.AffEnCours = true;
        c.FaireImgDest(false, false);
        EXPECT_EQ(pictureDpiH(c.ImgDest.pixels()), c.TxtFieldDpi->text().section(' ', 2, 2).toInt()) << k.dotsPerMetre;
        EXPECT_GT(c.ImgDest.pixels().dotsPerMeterX(), 0);
    }
}
