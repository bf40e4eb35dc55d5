/*
 * Checks the text form of a colour: "&c" and eight hexadecimal digits for red, green, blue and
 * transparency. Writing and reading have to be exact inverses, and a refused text has to leave the
 * caller's colour untouched, since that colour is the default.
 */
#include "shared/fncts_colour.h"

#include <gtest/gtest.h>

TEST(ColourText, WritesRedGreenBlueAndTransparency)
{
    EXPECT_EQ(Fncts::ColConvEcrire(QColor(255, 0, 0)), "&cFF000000");
    EXPECT_EQ(Fncts::ColConvEcrire(QColor(0x7F, 0x00, 0x7F)), "&c7F007F00");
    EXPECT_EQ(Fncts::ColConvEcrire(QColor(1, 2, 3, 0)), "&c010203FF");
    // The last pair is transparency, not opacity: 255 - 127 = 128, which is 80 in hexadecimal.
    EXPECT_TRUE(Fncts::ColConvEcrire(QColor(10, 20, 30, 127)).endsWith("80"));
}

TEST(ColourText, ReadsAnyLetterCaseIntoTheColour)
{
    for (const char* text : {"&c7F007F00", "&c7f007f00", "&C7F007F00"}) {
        // Starts as another colour, so a reader that reports success without storing anything is
        // noticed.
        QColor colour(Qt::green);
        ASSERT_TRUE(Fncts::ColConvLire(colour, QString::fromLatin1(text))) << text;
        EXPECT_EQ(colour, QColor(0x7F, 0x00, 0x7F, 255)) << text;
    }
    QColor translucent;
    ASSERT_TRUE(Fncts::ColConvLire(translucent, "&c0a0B0c80"));
    EXPECT_EQ(translucent, QColor(10, 11, 12, 127));
}

TEST(ColourText, RefusesAnythingElseAndKeepsTheDefault)
{
    // Wrong prefix, wrong length, stray blanks or signs. The "--" is what ColConvDecHex gives for
    // a number out of range, so such a text is refused on reading.
    for (const char* text : {"&h7F007F00", "&c7F007F", " &c7F007F0", "&c7F007F0G", "&c--000000",
                             "", "#7F007F00", "&c7F007F000", "&c 7F007F0", "c&7F007F00"}) {
        QColor colour(0x7F, 0x00, 0x7F);
        EXPECT_FALSE(Fncts::ColConvLire(colour, QString::fromLatin1(text))) << text;
        EXPECT_EQ(colour, QColor(0x7F, 0x00, 0x7F)) << text;
    }
    // Letters beyond F and digits of other scripts are no hexadecimal digits.
    QColor colour(Qt::blue);
    EXPECT_FALSE(Fncts::ColConvLire(colour, QString::fromUtf8("&c7F007F0٣")));
    EXPECT_FALSE(Fncts::ColConvLire(colour, QString::fromUtf8("&c7F007FＡＡ")));
    EXPECT_EQ(colour, QColor(Qt::blue));
}

TEST(ColourText, EveryColourRoundTripsExactly)
{
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 51)
                for (int a : {0, 1, 127, 128, 254, 255}) {
                    // The steps 5, 17 and 51 all divide 255, so each channel is tried at both ends
                    // of its range.
                    const QColor written(r, g, b, a);
                    QColor read;
                    ASSERT_TRUE(Fncts::ColConvLire(read, Fncts::ColConvEcrire(written)));
                    ASSERT_EQ(read, written) << r << " " << g << " " << b << " " << a;
                }
    // And a text read, written again, is the same text in upper case.
    QColor colour;
    ASSERT_TRUE(Fncts::ColConvLire(colour, "&cab12cd7e"));
    EXPECT_EQ(Fncts::ColConvEcrire(colour), "&cAB12CD7E");
}

TEST(ColourText, DigitPairConverters)
{
    EXPECT_EQ(Fncts::ColConvDecHex(0), "00");
    EXPECT_EQ(Fncts::ColConvDecHex(10), "0A");
    EXPECT_EQ(Fncts::ColConvDecHex(255), "FF");
    EXPECT_EQ(Fncts::ColConvDecHex(256), "--");
    EXPECT_EQ(Fncts::ColConvDecHex(-1), "--");

    EXPECT_EQ(Fncts::ColConvHexDec(""), 0);
    EXPECT_EQ(Fncts::ColConvHexDec("A"), 10);
    // Too large a number is held at 255 (1FF would be 511), an empty text counts as 0, and -1
    // marks a character that is no digit.
    EXPECT_EQ(Fncts::ColConvHexDec("1FF"), 255);
    EXPECT_EQ(Fncts::ColConvHexDec("7f"), 127);
    EXPECT_EQ(Fncts::ColConvHexDec("G0"), -1);
    EXPECT_EQ(Fncts::ColConvHexDec("0-"), -1);
}
