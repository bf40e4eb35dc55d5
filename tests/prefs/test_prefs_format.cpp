// The preferences file's value forms and the repair of saved window places.
#include "appcore/placement.h"
#include "appcore/prefs_format.h"
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Prefs;

// The separator is the colon-at-colon mark together with the blank on each side of it; blanks
// beyond those belong to the name or the value.
TEST(PrefsLine, SplitsAtTheFirstSeparatorAndKeepsBlanks)
{
    // The value contains the separator too. Cutting at the first one leaves "a :@: b " whole,
    // trailing blank included.
    const auto theme = Split(QStringLiteral("Der Theme select :@: a :@: b "));
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->first, "Der Theme select");
    EXPECT_EQ(theme->second, "a :@: b ");
    // An empty value still gives a pair, so a stored empty text differs from a line that does not
    // split.
    const auto empty = Split(QStringLiteral(" Volume Sonore :@: "));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->first, " Volume Sonore");
    EXPECT_EQ(empty->second, "");
    // With no blank before the mark there is no separator, hence no pair.
    EXPECT_FALSE(Split(QStringLiteral("Afficher HelpTag:@: False")));
    EXPECT_FALSE(Split(QString()));
}

TEST(PrefsLine, ALineEndInAValueCannotStartAnotherLine)
{
    // The line feed and the carriage return each become one blank. Read back, the line splits at
    // its first separator, so the forged "Volume Sonore" stays part of the theme's value.
    EXPECT_EQ(Line("Der Theme select", "x\nVolume Sonore :@: 0\r"), "Der Theme select :@: x Volume Sonore :@: 0 \n");
    EXPECT_EQ(Line("Chemin DossImgCapt", ""), "Chemin DossImgCapt :@: \n");
}

TEST(PrefsValues, NumbersAreReadLikeTheFrameworkDoes)
{
    // Reading stops at the first character that cannot continue the number: "12abc" gives 12 and
    // "1,2" gives 1. Text without a leading number gives 0 rather than an error.
    const struct {
        const char* text;
        double number;
    } cases[] = {{"55", 55},  {" 12", 12},  {"2.9", 2.9}, {"-3", -3},  {"+4", 4}, {"12abc", 12},
                 {"abc", 0},  {"", 0},      {"1e3", 1000}, {".5", 0.5}, {"-", 0}, {"1,2", 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Number(c.text), c.number) << c.text;
}

TEST(PrefsValues, LimitsComeBeforeTheFractionIsDropped)
{
    EXPECT_EQ(numberLimited("7", 0, 3), 3);
    EXPECT_EQ(numberLimited("-3", 0, 3), 0);
    EXPECT_EQ(numberLimited("2.9", 0, 3), 2);
    // The fraction is cut towards zero, so -0.9 gives 0 where rounding down would give -1.
    EXPECT_EQ(numberLimited("-0.9", -5, 5), 0);
    EXPECT_EQ(numberLimited("12", 0, 7), 7);
    EXPECT_EQ(number16("-7.8"), -7);
    // Out of range values stop at the limit; plain 16-bit wrapping would turn 99999 into -31073.
    EXPECT_EQ(number16("99999"), std::numeric_limits<qint16>::max());
    EXPECT_EQ(number16("-99999"), std::numeric_limits<qint16>::min());
}

TEST(PrefsValues, FieldsMissingReadZeroAndExtraFieldsAreIgnored)
{
    EXPECT_EQ(fields16("500", 2), (QList<qint16>{500, 0}));
    EXPECT_EQ(fields16("1,2,3,4,5", 4), (QList<qint16>{1, 2, 3, 4}));
    // An empty or unreadable field counts as 0 but keeps its position, so the fields after it do
    // not shift.
    EXPECT_EQ(fields16("a, 7,,-2.5", 4), (QList<qint16>{0, 7, 0, -2}));
    EXPECT_EQ(fields16("", 4), (QList<qint16>{0, 0, 0, 0}));
}

TEST(PrefsValues, Booleans)
{
    // Case and surrounding blanks are ignored. A first letter y is enough, as "yak" shows, while
    // "true" and "1" must match whole: "T" and "1x" are false.
    for (const char* yes : {"True", "true", " TRUE ", "1", "\t1 ", "Yes", "y", "yak"})
        EXPECT_TRUE(Boolean(yes)) << yes;
    for (const char* no : {"", "False", "0", "no", "2", "1x", "T", " "})
        EXPECT_FALSE(Boolean(no)) << no;
}

TEST(PrefsValues, DatesInSqlForm)
{
    const QDateTime d(QDate(2026, 3, 14), QTime(9, 26, 53));
    EXPECT_EQ(dateText(d), "2026-03-14 09:26:53");
    EXPECT_EQ(dateFromText("2026-03-14 09:26:53"), d);
    EXPECT_FALSE(dateFromText("yesterday").isValid());
    EXPECT_FALSE(dateFromText("2026-13-14 09:26:53").isValid());
    // An invalid date is written as empty text.
    EXPECT_EQ(dateText(QDateTime()), "");
}

TEST(PrefsValues, CarriedColourStartsFromPurpleAndDropsTransparency)
{
    // The recorded messages are shared state, so they are emptied before the checks below count on
    // them.
    TestDialogs::current().clear();
    EXPECT_EQ(carriedColour("&c11aA3300"), QColor(0x11, 0xAA, 0x33));
    EXPECT_EQ(carriedColour(""), QColor(0x7F, 0x00, 0x7F));
    // One digit short of the full form: the purple start value stays, without a message.
    EXPECT_EQ(carriedColour("&c1122330"), QColor(0x7F, 0x00, 0x7F));
    EXPECT_TRUE(TestDialogs::current().messages.isEmpty());
    // The last two digits are the transparency. A value other than 00 there is reported, yet the
    // colour is still taken from the first six.
    EXPECT_EQ(carriedColour("&c11223380"), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(TestDialogs::current().messages,
              QStringList{"Error ! Please contact the authors, WinMain.Open - PrefsCharger\n"
                          "Can't select a color with transparency."});
}

namespace {
const QRect kScreen(0, 0, 1920, 1080);
const QSize kPalette(170, 112);
} // namespace

TEST(Placement, MainWindow)
{
    // A saved corner is kept only if the whole palette fits: 1750 + 170 = 1920 and 968 + 112 =
    // 1080 are the last that do. Otherwise both coordinates are replaced, by 1920 - 170 - 20 =
    // 1730 and 66.
    const struct {
        QPoint saved;
        QPoint placed;
    } cases[] = {
        {{500, 66}, {500, 66}},   {{500, 65}, {1730, 66}},  {{1750, 300}, {1750, 300}}, // right edge on the edge
        {{1751, 300}, {1730, 66}}, {{0, 968}, {0, 968}},    {{0, 969}, {1730, 66}},
        {{-1, -1}, {1730, 66}},   {{-1, 300}, {1730, 66}},  {{2500, 300}, {1730, 66}}, // a second screen
        {{32700, 100}, {1730, 66}}, // would wrap around in 16 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeMainWindow(c.saved, kPalette, kScreen), c.placed) << c.saved.x() << "," << c.saved.y();
}

TEST(Placement, Veil)
{
    const QSize min(72, 64);
    const QRect palette(1730, 66, 170, 112);
    // A veil is clipped, not moved: top 40 with height 300 ends at 340, so from 66 it keeps 274.
    // The minimum is tested after clipping, and a veil that fails it goes left of the palette, at
    // 1730 - 30 - 240 = 1460.
    const struct {
        SavedRect saved;
        QRect placed;
    } cases[] = {
        {{-40, 100, 300, 200}, {0, 100, 260, 200}},
        {{100, 40, 300, 300}, {100, 66, 300, 274}},
        {{1800, 100, 300, 200}, {1800, 100, 120, 200}},
        {{100, 900, 300, 300}, {100, 900, 300, 180}},
        {{-290, 100, 300, 200}, {1460, 66, 240, 160}}, // 10 wide once clipped
        {{-1, -1, 0, 0}, {1460, 66, 240, 160}},
        {{32000, 100, 32000, 200}, {1460, 66, 240, 160}}, // would wrap around in 16 bits
        {{100, 100, 300, 32767}, {100, 100, 300, 980}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeVeil(c.saved, min, palette, kScreen), c.placed) << c.saved.left << "," << c.saved.top;
    // Left of the palette would leave the screen: 30 points right of it,
    // even beyond the screen's edge.
    EXPECT_EQ(placeVeil({}, min, QRect(100, 66, 170, 112), kScreen), QRect(300, 66, 240, 160));
    // The left side is tried first: 1700 - 30 - 240 = 1430 fits, although the palette itself
    // reaches past the screen's edge at 1800.
    EXPECT_EQ(placeVeil({}, min, QRect(1700, 66, 170, 112), QRect(0, 0, 1800, 1000)), QRect(1430, 66, 240, 160));
}

TEST(Placement, CaptureViewerAndGallery)
{
    const QSize current(748, 520), min(748, 409);
    // A saved place is taken whole or not at all. A refused one gives the current size at the
    // fallback left and top 66, even when only one value was wrong.
    const struct {
        SavedRect saved;
        int fallbackLeft;
        QRect placed;
    } cases[] = {
        {{100, 100, 800, 600}, 20, {100, 100, 800, 600}},
        {{1120, 66, 800, 1014}, 30, {1120, 66, 800, 1014}}, // touches two edges
        {{1121, 100, 800, 600}, 30, {30, 66, 748, 520}},    // one point out: moved, not clipped
        {{100, 100, 700, 600}, 20, {20, 66, 748, 520}},     // below the minimum
        {{100, 100, 800, 408}, 20, {20, 66, 748, 520}},
        {{100, 65, 800, 600}, 20, {20, 66, 748, 520}},
        {{-1, -1, 0, 0}, 30, {30, 66, 748, 520}},
        {{2000, 100, 800, 600}, 20, {20, 66, 748, 520}},   // a second screen
        {{32000, 100, 32000, 600}, 20, {20, 66, 748, 520}}, // would wrap around in 16 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeDocWindow(c.saved, current, min, c.fallbackLeft, kScreen), c.placed)
            << c.saved.left << "," << c.saved.top << "," << c.saved.width << "," << c.saved.height;
}

// A screen of 960 x 540 points (1920 x 1080 at scale 2): the viewer's
// 710 x 519 would reach below it, so it is shortened to fit; a screen below
// the window's minimum puts it at the top left, as little off as can be.
TEST(Placement, AWindowNeverStartsLargerThanTheScreenNorPartlyOffIt)
{
    const QRect half(0, 0, 960, 540);
    // The height is what remains below top 66 with 8 points left free at the bottom: 540 - 66 - 8
    // = 466.
    EXPECT_EQ(placeDocWindow({-1, -1, 0, 0}, {710, 519}, {710, 319}, 30, half), QRect(30, 66, 710, 466));
    EXPECT_EQ(placeDocWindow({-1, -1, 0, 0}, {748, 520}, {748, 409}, 20, half), QRect(20, 66, 748, 466));
    // Only 420 - 66 - 8 = 346 points remain, less than the minimum of 409, so the window moves up
    // to 420 - 8 - 409 = 3. Its left drops from 20 to 760 - 748 = 12.
    EXPECT_EQ(placeDocWindow({-1, -1, 0, 0}, {748, 520}, {748, 409}, 20, QRect(0, 0, 760, 420)),
              QRect(12, 3, 748, 409));
    // The width of 710 exceeds 683, so the left stops at 0 and the overhang falls on the right.
    // The top is 384 - 8 - 319 = 57.
    EXPECT_EQ(placeDocWindow({-1, -1, 0, 0}, {710, 519}, {710, 319}, 30, QRect(0, 0, 683, 384)),
              QRect(0, 57, 710, 319));
}

TEST(Placement, TheScreenNeedNotStartAtZero)
{
    // The 66 points count from the screen's own top, which makes 96 the first accepted top.
    const QRect screen(0, 30, 1920, 1050); // a panel along the top
    EXPECT_EQ(placeMainWindow({500, 96}, kPalette, screen), QPoint(500, 96));
    EXPECT_EQ(placeMainWindow({500, 95}, kPalette, screen), QPoint(1730, 96));
    EXPECT_EQ(placeVeil({-40, 40, 300, 300}, {72, 64}, QRect(1730, 96, 170, 112), screen), QRect(0, 96, 260, 244));
    const QRect right(1920, 0, 1280, 1024); // the main screen right of another
    // Left 1900 is 20 points outside this screen. The fallback left is relative to the screen as
    // well: 1920 + 30 = 1950.
    EXPECT_EQ(placeDocWindow({1900, 100, 800, 600}, {710, 520}, {710, 320}, 30, right), QRect(1950, 66, 710, 520));
    EXPECT_EQ(placeDocWindow({1950, 100, 800, 600}, {710, 520}, {710, 320}, 30, right), QRect(1950, 100, 800, 600));
}
