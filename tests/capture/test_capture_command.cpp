// The capture command of every mode, as text and as argument list, and the
// capture file names.
#include "capture/capture_command.h"
#include "capture/capture_names.h"
#include "appcore/settings.h"
#include "support/temp_tree.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace CaptureCommand;

TEST(CaptureCommand, EveryModeGivesTheLettersOfItsCommand)
{
    // The expected option text is either empty or begins with a blank, so it can be joined
    // straight to the command's name. The T of the delayed modes is not passed on but becomes the
    // delay: "CT" with sound gives " -C" and 5.
    struct Case { const char* options; const char* soundOn; const char* soundOff; qint16 delay; };
    // selection, window, window without shadow, veil and screen, screen with
    // the pointer, the delayed screen without and with the pointer
    for (const Case c : {Case{"s", " -s", " -sx", 0}, Case{"iw", " -iw", " -iwx", 0}, Case{"iow", " -iow", " -iowx", 0},
                         Case{"", "", " -x", 0}, Case{"C", " -C", " -Cx", 0}, Case{"T", "", " -x", 5},
                         Case{"CT", " -C", " -Cx", 5}}) {
        for (const bool sound : {true, false}) {
            // The 5 is offered to every mode, so the 0 expected from the others shows that they
            // drop it.
            const Letters l = commandLetters(c.options, 5, sound);
            const QString part = optionPart(l.letters);
            EXPECT_EQ(part, sound ? c.soundOn : c.soundOff) << c.options;
            EXPECT_EQ(l.delay, c.delay) << c.options;
            EXPECT_EQ(commandText(part, "/tmp/Capt.png"), "screencapture" + part + " '/tmp/Capt.png'");
            const QStringList args = arguments(part, "/tmp/Capt.png");
            EXPECT_EQ(args.last(), "/tmp/Capt.png");
            // An empty option text must add no argument at all, since the helper would take an
            // empty string as one. With " -x" the list has two entries, the first without its
            // blank.
            EXPECT_EQ(args.size(), part.isEmpty() ? 1 : 2) << c.options;
            if (!part.isEmpty()) {
                EXPECT_EQ(args.first(), part.trimmed());
            }
        }
    }
}

TEST(CaptureCommand, TheDelayIsTheSecondsOfTheDelayRow)
{
    struct Case { int row; qint16 delay; };
    // The rows count downwards: in these three cases the seconds are 8 less the row, so row 5
    // gives 3.
    for (const Case c : {Case{0, 8}, Case{5, 3}, Case{7, 1}}) {
        Prefs::Options options;
        options.delayRow = c.row;
        EXPECT_EQ(commandLetters("T", qint16(options.delaySeconds()), true).delay, c.delay) << c.row;
    }
    EXPECT_EQ(commandLetters("C", 5, true).delay, 0) << "only the delayed modes wait";
}

TEST(CaptureCommand, TheShellReadsTheQuotedPathAsOneArgument)
{
    // The path holds a blank, both kinds of quote and a command substitution, which a shell would
    // split or run if the quoting let it.
    const QString path = QStringLiteral("/tmp/a b'$(touch x)\"c/Capt_2025-03-07_09'05'41.png");
    QProcess sh;
    // The shell's printf uses its format again for each further argument, so a path split in two
    // would print a second bar.
    sh.start("/bin/sh", {"-c", "printf '%s|' " + shellQuoted(path)});
    ASSERT_TRUE(sh.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(sh.readAllStandardOutput()), path + '|');
}

TEST(CaptureNames, TheStampIsTheLocalDateAndTimeMadeFitForAFileName)
{
    EXPECT_EQ(CaptureNames::baseName(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 41))), "Capt_2025-03-07_09'05'41");
    EXPECT_EQ(CaptureNames::baseName(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))), "Capt_2026-12-31_23'59'59");
}

TEST(CaptureNames, TheFirstFreeLetterWinsAndAnyEntryTakesItsName)
{
    const QString base = "Capt_2025-03-07_09'05'41";
    TempTree tree;
    const FolderItem folder(tree.path());
    EXPECT_EQ(CaptureNames::freeBaseName(folder, base), base);
    // A check that follows links would call this name free, so the entry itself has to be looked
    // for.
    tree.link(base + ".png", tree.path("gone")); // a dangling link is taken too
    tree.file(base + "a.png");
    tree.folder(base + "c.png");
    // The first gap is taken, not the letter after the last one in use: a and c are there, so b
    // comes next.
    EXPECT_EQ(CaptureNames::freeBaseName(folder, base), base + 'b');
    for (const QChar letter : QStringLiteral("bdefghijklmnopqrstuvwxy"))
        tree.file(base + letter + ".png");
    EXPECT_EQ(CaptureNames::freeBaseName(folder, base), base + 'z');
    // With the plain name and all 26 letters taken there is no result, and the caller has to
    // decide what to do.
    tree.file(base + "z.png");
    EXPECT_EQ(CaptureNames::freeBaseName(folder, base), std::nullopt);
}
