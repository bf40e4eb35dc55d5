/*
 * Checks flips and quarter turns against results found another way: letters laid out by hand, Qt's
 * transforms, or a formula for where a pixel lands. PivotImg modes 1, 2 and 3 turn by 90, 180 and
 * 270 degrees clockwise; FlipImg mirrors top to bottom for true and left to right for false. Two
 * globals are shared with the code under test, ArretUrg as the stop request and FnctsPivImgNbre as
 * the progress count, so the progress test sets or reads them around its calls.
 */
#include "shared/fncts_pictures.h"
#include "shared/fncts_state.h"

#include <QColorSpace>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

using namespace Fncts;

namespace {

// A picture whose pixels are letters, one row a text: {"abc", "def"}.
QImage lettered(const std::vector<std::string>& rows, QImage::Format format = QImage::Format_ARGB32)
{
    // The first row gives the width, so there must be at least one row and none may be shorter
    // than it.
    QImage img(int(rows[0].size()), int(rows.size()), format);
    // The letter is the red value, while green, blue and alpha follow from the position: the 'e'
    // of {"abc", "def"} becomes (101, 10, 20, 201). A pixel that moves without its full colour can
    // then be told apart.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgba(rows[y][x], 10 * y, 20 * x, 200 + x));
    return img;
}

// Reads the red values back as text, the reverse of lettered(). The other channels are ignored
// here, so colour needs a comparison of whole images.
std::vector<std::string> letters(const QImage& img)
{
    std::vector<std::string> rows(img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            rows[y] += char(qRed(img.pixel(x, y)));
    return rows;
}

// Holds the global stop flag at a value for one scope. The destructor sets it to false rather than
// to its earlier value, so a raised stop cannot leak into the next test.
class StopRequest {
public:
    explicit StopRequest(bool on) { ArretUrg = on; }
    ~StopRequest() { ArretUrg = false; }
};

} // namespace

TEST(Pictures, ThreeByTwoInEveryOperation)
{
    const QImage src = lettered({"abc", "def"});
    using Rows = std::vector<std::string>;
    EXPECT_EQ(letters(FlipImg(src, true)), (Rows{"def", "abc"}));
    EXPECT_EQ(letters(FlipImg(src, false)), (Rows{"cba", "fed"}));
    // Clockwise: the left column read from the bottom, d then a, becomes the top row.
    EXPECT_EQ(letters(PivotImg(src, 1, false)), (Rows{"da", "eb", "fc"}));
    EXPECT_EQ(letters(PivotImg(src, 2, false)), (Rows{"fed", "cba"}));
    // Counterclockwise: the right column read from the top, c then f, becomes the top row.
    EXPECT_EQ(letters(PivotImg(src, 3, false)), (Rows{"cf", "be", "ad"}));
    EXPECT_EQ(letters(src), (Rows{"abc", "def"})) << "the source is not changed";
}

// Colour and transparency travel with the pixel, from any source format.
TEST(Pictures, PixelsKeepTheirColourAndTurnsCompose)
{
    for (QImage::Format f : {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_RGB888}) {
        const QImage src = lettered({"abcd", "efgh", "ijkl"}, f);
        // Both sides go to one format first, so the comparison is about pixels and not about the
        // format a turn returns.
        const auto argb = [](const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32); };
        // Mode 3 undoes mode 1, and two turns of mode 1 equal one of mode 2. The 4 x 3 picture
        // makes a mix-up of width and height show.
        EXPECT_EQ(argb(PivotImg(PivotImg(src, 1, false), 3, false)), argb(src)) << f;
        EXPECT_EQ(argb(PivotImg(PivotImg(src, 1, false), 1, false)), argb(PivotImg(src, 2, false))) << f;
    }
    const QImage one = lettered({"z"});
    for (qint8 mode : {1, 2, 3})
        EXPECT_EQ(PivotImg(one, mode, false), one);
    EXPECT_EQ(FlipImg(one, true), one);
}

TEST(Pictures, QuarterTurnsSwapTheResolution)
{
    QImage src(4, 2, QImage::Format_RGB32);
    src.setDotsPerMeterX(5669); // 144 dpi
    src.setDotsPerMeterY(2835); // 72 dpi
    struct Case { QImage img; int dpmX; int dpmY; };
    // A quarter turn exchanges the two densities, so the picture keeps its physical size: the side
    // of 4 pixels at 5669 per metre becomes the height, still at 5669. Half turns and mirrors
    // leave both as they were.
    const Case cases[] = {{PivotImg(src, 1, false), 2835, 5669}, {PivotImg(src, 3, false), 2835, 5669},
                          {PivotImg(src, 2, false), 5669, 2835}, {FlipImg(src, true), 5669, 2835},
                          {FlipImg(src, false), 5669, 2835}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.img.dotsPerMeterX(), c.dpmX);
        EXPECT_EQ(c.img.dotsPerMeterY(), c.dpmY);
    }
}

TEST(Pictures, ProgressCountsPassesAndTheStopComesBeforeEach)
{
    const QImage src(1000, 10, QImage::Format_RGB32);
    StopRequest noStop(false);
    // The final count equals the height of the result: a 1000 x 10 picture gives 1000 rows after a
    // quarter turn and 10 after a half turn.
    for (const auto& [mode, passes] : {std::pair<qint8, int>{1, 1000}, {2, 10}, {3, 1000}}) {
        // Starts at a wrong value, so that None afterwards proves a successful call writes the
        // fault too.
        PivotFault fault = PivotFault::Stopped;
        EXPECT_FALSE(PivotImg(src, mode, true, &fault).isNull());
        EXPECT_EQ(fault, PivotFault::None);
        EXPECT_EQ(FnctsPivImgNbre.load(), passes) << int(mode);
    }
    // An arbitrary mark: if it is still there after the call, the count was neither reset nor
    // advanced.
    FnctsPivImgNbre = 77;
    PivotFault fault = PivotFault::None;
    EXPECT_TRUE(PivotImg(src, 4, false, &fault).isNull());
    EXPECT_EQ(fault, PivotFault::BadMode);
    EXPECT_EQ(FnctsPivImgNbre.load(), 77) << "a bad mode leaves the progress alone";

    // The stop is raised before the call, so no pass is done. The count going from 77 to 0 shows
    // that it is reset before the stop is looked at.
    StopRequest stop(true);
    EXPECT_TRUE(PivotImg(src, 1, true, &fault).isNull());
    EXPECT_EQ(fault, PivotFault::Stopped);
    EXPECT_EQ(FnctsPivImgNbre.load(), 0);
    EXPECT_FALSE(PivotImg(src, 1, false, &fault).isNull()) << "the stop request is honoured only when asked";
}

TEST(Pictures, AResultThatCannotBeAllocatedIsReported)
{
    // Bits of a 1-bit picture, whose 32-bit form is beyond what a picture may hold.
    const QImage huge(1'000'000'000, 1, QImage::Format_Mono);
    // The source takes 125 million bytes, its 32-bit form 4,000 million. Without a valid source
    // the null result below would prove nothing.
    ASSERT_FALSE(huge.isNull());
    PivotFault fault = PivotFault::None;
    EXPECT_TRUE(PivotImg(huge, 1, false, &fault).isNull());
    EXPECT_EQ(fault, PivotFault::NoMemory);
}

// Pictures of several bands and tiles, their sides no multiple of either,
// turn and mirror as Qt's own transforms do.
TEST(Pictures, LargeTurnsAndMirrorsMatchQtsTransforms)
{
    QImage src(131, 197, QImage::Format_ARGB32);
    // Red and green hold x and y, which stay below 256 here, so no two pixels are alike and a
    // misplaced one is found.
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            src.setPixel(x, y, qRgba(x, y, (x * y) & 255, 128 + (x + y) % 128));
    for (const auto& [mode, degrees] : {std::pair<qint8, int>{1, 90}, {2, 180}, {3, 270}})
        EXPECT_EQ(PivotImg(src, mode, false), src.transformed(QTransform().rotate(degrees))) << int(mode);
    // mirrored() takes horizontal first and vertical second, hence the swapped flags in these two
    // lines.
    EXPECT_EQ(FlipImg(src, true), src.mirrored(false, true));
    EXPECT_EQ(FlipImg(src, false), src.mirrored(true, false));
}

// Where each operation puts source pixel (x, y) of a w x h picture.
QPoint placed(int op, int x, int y, int w, int h)
{
    // For w = 3 and h = 2, operation 1 sends (0, 1), the 'd' of {"abc", "def"}, to (0, 0), the top
    // left of "da".
    switch (op) {
    case 1: return {h - 1 - y, x};
    case 2: return {w - 1 - x, h - 1 - y};
    case 3: return {y, w - 1 - x};
    case 4: return {x, h - 1 - y}; // top to bottom
    default: return {w - 1 - x, y};
    }
}

// Grey, palette and deep pictures turn and mirror with their own samples,
// palette and colour space; a one-bit picture keeps its colours.
TEST(Pictures, TurnsAndMirrorsKeepDepthPaletteAndColourSpace)
{
    // Neighbouring alphas differ by 1 in 65535, which a detour through 8 bits per channel would
    // lose. The width of 37 leaves the last byte of a one-bit row partly used.
    QImage base(37, 23, QImage::Format_RGBA64);
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x)
            base.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 1771), quint16(y * 2833), quint16(x * y * 97),
                                                        quint16(40000 + x)));
    QImage mono = base.convertToFormat(QImage::Format_Mono);
    // Neither colour is black or white, so a result that lost the colour table would differ.
    mono.setColorTable({qRgb(220, 20, 30), qRgb(10, 40, 230)});
    for (QImage src : {base, base.convertToFormat(QImage::Format_Grayscale8),
                       base.convertToFormat(QImage::Format_Grayscale16), base.convertToFormat(QImage::Format_Indexed8),
                       mono}) {
        src.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
        // Operations 1 to 3 are PivotImg modes, 4 and 5 the two mirrors, numbered as in placed().
        for (int op = 1; op <= 5; ++op) {
            const QImage out = op <= 3 ? PivotImg(src, qint8(op), false) : FlipImg(src, op == 4);
            EXPECT_EQ(out.colorSpace(), src.colorSpace()) << src.format() << " " << op;
            if (src.depth() > 1)
                EXPECT_EQ(out.format(), src.format()) << op;
            // Mismatches are summed, so a wrong operation gives one failure instead of up to 851.
            int wrong = 0;
            for (int y = 0; y < src.height(); ++y)
                for (int x = 0; x < src.width(); ++x)
                    wrong += out.pixelColor(placed(op, x, y, src.width(), src.height())) != src.pixelColor(x, y);
            EXPECT_EQ(wrong, 0) << src.format() << " " << op;
        }
    }
}
