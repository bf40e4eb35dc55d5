/*
 * Checks the Fncts helpers for text decoding, booleans, digits, the clipboard, dates and ranges,
 * largely by running tables of literal inputs against expected results. The UTF-8 cases are
 * written as hex digits, which hex() turns into bytes, and the results are turned back into hex
 * for the comparison, so a failure prints readable digits. The clipboard test works on the
 * application's own clipboard and therefore needs a running QGuiApplication.
 */
#include "shared/fncts_text.h"
#include "support/fake_system.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtConcurrent>

#include <gtest/gtest.h>

namespace {

// fromHex skips characters that are not hex digits, so a typo in a literal gives other bytes
// instead of an error.
QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

} // namespace

TEST(NettoiBadEncod, DropsIllFormedBytesAndKeepsEveryCharacter)
{
    // Both fields are hex digits; `out` must be lowercase, since toHex() writes lowercase and the
    // comparison is exact.
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"", ""},
        {"6162ff6364", "61626364"},
        {"ff6162", "6162"},
        {"61fffe62", "6162"},
        {"6162ff", "6162"},
        {"ff", ""},
        // Multi-byte characters around a stray byte survive.
        {"c3a9ffc3a9", "c3a9c3a9"},
        // A sequence cut short, in the middle or at the end, goes alone.
        {"61c3", "61"},
        {"e28241", "41"},
        {"61f09f9862", "6162"},
        // Overlong forms, surrogates and code points above U+10FFFF.
        {"c0af61", "61"},
        {"e080af61", "61"},
        {"eda08061", "61"},
        {"f490808061", "61"},
        // A lone continuation byte between characters.
        {"e282ac80e282ac", "e282ace282ac"},
    };
    // Takes the place of the system services from here to the end of the test, so it must exist
    // before the first call for a beep to be recorded.
    FakeSystem sys;
    for (const Case& c : cases) {
        const QString got = Fncts::NettoiBadEncod(hex(c.in));
        EXPECT_EQ(got.toUtf8().toHex(), QByteArray(c.out)) << c.in;
        EXPECT_TRUE(got.toUtf8().isValidUtf8()) << c.in;
    }
    // Dropping bytes has to stay silent through all the cases above.
    EXPECT_TRUE(sys.beeps.isEmpty());
    EXPECT_EQ(Fncts::NettoiBadEncod(hex("c3a9ffc3a9")), QString::fromUtf8("éé"));
}

TEST(NettoiBadEncod, ValidTextPassesThroughUnchanged)
{
    // NUL, two-, three- and four-byte characters, the highest code point.
    const QByteArray valid = QByteArray("a\0b", 3) + QByteArray("é€😀 fin\n") + hex("f48fbfbf");
    // An ill-formed sample would make the comparisons below fail for the wrong reason, so the test
    // stops here instead.
    ASSERT_TRUE(valid.isValidUtf8());
    EXPECT_EQ(Fncts::NettoiBadEncod(valid).toUtf8(), valid);
    // A leading byte order mark goes as in any UTF-8 decoding.
    EXPECT_EQ(Fncts::NettoiBadEncod(hex("efbbbf") + valid).toUtf8(), valid);
}

TEST(NettoiBadEncod, RunsOnWorkerThreads)
{
    // Each input is 6000 bytes: 2000 times a two-byte é followed by one stray byte, which leaves
    // 2000 characters.
    const QByteArray dirty = hex("c3a9ff").repeated(2000);
    const QString expected = QString::fromUtf8("é").repeated(2000);
    QList<QByteArray> inputs(8, dirty);
    // Runs the decoding on the global thread pool and returns once all eight results are there.
    const QList<QString> results = QtConcurrent::blockingMapped(inputs, [](const QByteArray& b) {
        return Fncts::NettoiBadEncod(b);
    });
    for (const QString& r : results)
        EXPECT_EQ(r, expected);
}

TEST(BoolText, WrittenValuesReadBackInEveryStyle)
{
    // Indexed by style, then by the bool itself: false picks column 0 and true column 1.
    const char* const expected[][2] = {{"False", "True"}, {"0", "1"}, {"N", "Y"}};
    for (qint8 style = 0; style <= 2; ++style) {
        for (bool value : {false, true}) {
            const QString text = Fncts::MyCstr(value, style);
            EXPECT_EQ(text, QString::fromLatin1(expected[style][value]));
            EXPECT_EQ(Fncts::BoolFromText(text), value) << int(style);
        }
    }
    // The values just outside 0 to 2 give no text. An empty string compares equal to QString(), so
    // the check does not tell null from empty.
    for (qint8 style : {qint8(3), qint8(-1)}) {
        EXPECT_EQ(Fncts::MyCstr(true, style), QString());
        EXPECT_EQ(Fncts::MyCstr(false, style), QString());
    }
}

TEST(BoolText, ReadsTrueOnlyFromTrueOneOrALeadingY)
{
    for (const char* t : {"True", "TRUE", "tRuE", "1", "Y", "y", "Yes", "yellow"})
        EXPECT_TRUE(Fncts::BoolFromText(QString::fromLatin1(t))) << t;
    // Spaces are not trimmed, "1" must be the whole text ("11" is false), and a Y counts only in
    // first place ("xY" is false).
    for (const char* t : {"0", "N", "False", "", " True", "True ", "2", "11", "xY"})
        EXPECT_FALSE(Fncts::BoolFromText(QString::fromLatin1(t))) << t;
}

TEST(VerifNbreEnt, TestsOnlyUpToTheLastIndex)
{
    // `last` is the index of the last character tested, not a length: "12a" passes with 1 because
    // the letter at index 2 is not looked at. An empty text, whose last index is -1, is not a
    // number.
    struct Case { const char* text; qint16 last; bool digits; };
    const Case cases[] = {
        {"123", 2, true}, {"12a", 2, false}, {"12a", 1, true}, {"", -1, false},
        {"5", 0, true}, {"a12", 0, false}, {"-1", 1, false}, {" 1", 1, false},
        // Outside the expected range: nothing or too much to test.
        {"12", -2, false}, {"12", 2, false}, {"", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fncts::VerifNbreEnt(QString::fromLatin1(c.text), c.last), c.digits)
            << c.text << " " << c.last;
    // Only ASCII digits count, not other scripts' digits.
    EXPECT_FALSE(Fncts::VerifNbreEnt(QString::fromUtf8("1٢"), 1));
}

TEST(PressPapTxt, ReplacesTheClipboardText)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Earlier content shows that the call replaces the text rather than adding to it.
    clipboard->setText("old content");
    Fncts::PressPapTxt(QString::fromUtf8("x = 12 px\ny = 7 px é"));
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("x = 12 px\ny = 7 px é"));
}

TEST(TypeCompil, NamesSystemArchitectureAndQtAroundTheSeparator)
{
    const QString version = QString::fromLatin1(qVersion());
    const QString arch = QSysInfo::buildCpuArchitecture();
    ASSERT_FALSE(arch.isEmpty());
    EXPECT_EQ(Fncts::TypeCompil(" with "), "Linux " + arch + " with Qt " + version);
    // The separator brings its own spaces: with an empty one the architecture and "Qt" run
    // together.
    EXPECT_EQ(Fncts::TypeCompil(""), "Linux " + arch + "Qt " + version);
}

TEST(MemeDate, NullStaysNullAndADateIsCopied)
{
    EXPECT_TRUE(Fncts::MemeDate(QDateTime()).isNull());
    QDateTime date(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC);
    const QDateTime copy = Fncts::MemeDate(date);
    EXPECT_EQ(copy, date);
    // Moves the source on to 1 March; the copy must still hold the leap day.
    date = date.addDays(1);
    EXPECT_EQ(copy, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC));
}

TEST(RetDsInterval, LimitsOrTakesTheMiddle)
{
    // With `mid` false the value is held within the limits: 324 in 10 to 300 gives 300, and 4
    // gives 10. The rounding cases take 1.5 to 2 and -1.5 to -2.
    struct Case { bool mid; qint64 value, low, high, result; };
    const Case cases[] = {
        {false, 324, 10, 300, 300}, {false, 4, 10, 300, 10}, {false, 150, 10, 300, 150},
        {true, 324, 324, 326, 325}, {true, 324, 321, 323, 324},
        // Odd widths round halves away from zero.
        {true, 1, 1, 2, 2}, {true, -1, -2, -1, -2},
        // Extreme bounds neither overflow nor lose the limits.
        {false, INT64_MAX, INT64_MIN, INT64_MAX, INT64_MAX},
        {false, INT64_MIN, -5, 5, -5},
        {true, 0, -1000000, 1000000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fncts::RetDsInterval(c.mid, c.value, c.low, c.high), c.result)
            << c.mid << " " << c.value << " " << c.low << " " << c.high;
}
