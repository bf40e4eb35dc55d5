// Template texts: the text between two markers in its four modes, the
// directives and the split of an index text into its five pieces.
#include "gallery/templates/template_tags.h"
#include "gallery/templates/template_text.h"
#include "support/test_dialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace TemplateText;

namespace {

struct Between {
    const char* text;
    const char* start;
    const char* end;
    qint8 mode;
    const char* result;
};

} // namespace

TEST(RetTxtEntre, EachModeEndsWhereItSays)
{
    const Between cases[] = {
        // Both markers empty: the whole text, whatever the mode.
        {"ab\ncd", "", "", 1, "ab\ncd"},
        // A missing start marker gives nothing, even without an end marker.
        {"ab\ncd", "X", "", 2, ""},
        {"aXb\ncd", "x", "", 0, "b\ncd"},
        // Mode 0: up to the marker, nothing without it.
        {"<a>one two</a>", "<A>", "</a>", 0, "one two"},
        {"<a>one two", "<a>", "</a>", 0, ""},
        // Mode 1: up to the line feed before the marker's line.
        {"S\nl1\nl2 E tail", "S", "E", 1, "\nl1"},
        {"S\nl1\nE", "S", "E", 1, "\nl1"},
        // The only line feed between them is the character at the start: empty.
        {"S\nE", "S", "E", 1, ""},
        {"S same line E", "S", "E", 1, ""},
        {"S\nno marker", "S", "E", 1, ""},
        // Mode 2: up to the end of the marker's line, or of the text.
        {"S a\nb E c\nd", "S", "E", 2, " a\nb E c"},
        {"S a\nb E c", "S", "E", 2, " a\nb E c"},
        {"S a\nb", "S", "E", 2, ""},
        // Mode 3: up to the marker or the line end, whichever comes first.
        {"k=12 rest", "k=", " ", 3, "12"},
        {"k=12\nnext line", "k=", " ", 3, "12"},
        {"k=12", "k=", " ", 3, "12"},
        {"k= 12", "k=", " ", 3, ""},
        {"k=12\tmore text", "k=", " ", 3, "12\tmore"},
    };
    for (const Between& c : cases)
        EXPECT_EQ(RetTxtEntre(c.text, c.start, c.end, c.mode), QString(c.result))
            << c.text << " | mode " << int(c.mode);
    EXPECT_TRUE(TestDialogs::current().messages.isEmpty());
}

TEST(RetTxtEntre, AnUnknownModeIsAnInconsistency)
{
    EXPECT_EQ(RetTxtEntre("S a E", "S", "E", 4), QString());
    EXPECT_EQ(TestDialogs::current().messages,
              QStringList{"Error ! Please contact the authors.\nRetTxtEntre, which TpTypEoF?\nTpTypEoF = 4"});
    // Shown only once the markers let the mode matter.
    TestDialogs::current().messages.clear();
    EXPECT_EQ(RetTxtEntre("a E", "S", "E", -1), QString());
    EXPECT_EQ(RetTxtEntre("S a E", "S", "", 9), QString(" a E"));
    EXPECT_TRUE(TestDialogs::current().messages.isEmpty());
}

TEST(Directives, TheFirstOccurrenceCountsWhateverTheCase)
{
    const QString text = "<!-- {bvk-soft:defnbgridrows}=4 {Bvk-Soft:DefNbGridRows}=7 -->\n"
                         "{Bvk-Soft:DefThumbWidth}=\n"
                         "{Bvk-Soft:GalType}=ListV";
    EXPECT_EQ(directiveValue(text, TemplateTags::kDefNbGridRows), "4");
    EXPECT_EQ(directiveValue(text, TemplateTags::kDefThumbWidth), "");
    EXPECT_EQ(directiveValue(text, TemplateTags::kGalType), "ListV");
    EXPECT_EQ(directiveValue(text, TemplateTags::kDefPictWidth), "");
}

TEST(Directives, RewritingChangesOnlyTheFirstValueAndWritesTheKeyInItsCase)
{
    const QString text = "a {bvk-soft:defnbgridrows}=4 b {Bvk-Soft:DefNbGridRows}=7\n";
    EXPECT_EQ(rewriteDirective(text, TemplateTags::kDefNbGridRows, "12"),
              "a {Bvk-Soft:DefNbGridRows}=12 b {Bvk-Soft:DefNbGridRows}=7\n");
    // A missing directive and one without a value stay as they are.
    EXPECT_EQ(rewriteDirective(text, TemplateTags::kDefPictWidth, "12"), text);
    const QString empty = "{Bvk-Soft:DefPictWidth}= 800\n";
    EXPECT_EQ(rewriteDirective(empty, TemplateTags::kDefPictWidth, "12"), empty);
}

namespace {

// Nine lines; RowBegin on line 2, ColumnBegin on 4, ColumnEnd on 6, RowEnd on 8.
const QString kNineLines = "l1\nl2 {Bvk-Soft:RowBegin}\nl3\n{Bvk-Soft:ColumnBegin} l4\nl5\n"
                           "{Bvk-Soft:ColumnEnd}\nl7\nx {Bvk-Soft:RowEnd}\nl9\n";

QStringList pieces(const IndexPieces& p)
{
    return {p.TxtGdeb, p.TxtLdeb, p.TxtLign, p.TxtLfin, p.TxtGfin};
}

} // namespace

TEST(CreerTxtG, SplitsTheWorkedLayoutIntoItsFivePieces)
{
    EXPECT_EQ(pieces(CreerTxtG(kNineLines)),
              (QStringList{"l1\nl2 {Bvk-Soft:RowBegin}", "\nl3\n{Bvk-Soft:ColumnBegin} l4", "\nl5",
                           "\n{Bvk-Soft:ColumnEnd}\nl7", "\nx {Bvk-Soft:RowEnd}\nl9\n"}));
}

TEST(CreerTxtG, PiecesAlwaysJoinBackToTheText)
{
    struct Case {
        const char* name;
        QString text;
        QStringList expected; // empty: only the join is checked
    };
    const QString rb = "{Bvk-Soft:RowBegin}", cb = "{Bvk-Soft:ColumnBegin}", ce = "{Bvk-Soft:ColumnEnd}",
                  re = "{Bvk-Soft:RowEnd}";
    const Case cases[] = {
        {"no marker", "a\nb\n", {"", "", "", "", "a\nb\n"}},
        {"empty", "", {"", "", "", "", ""}},
        {"lower-case markers", kNineLines.toLower(),
         {"l1\nl2 {bvk-soft:rowbegin}", "\nl3\n{bvk-soft:columnbegin} l4", "\nl5", "\n{bvk-soft:columnend}\nl7",
          "\nx {bvk-soft:rowend}\nl9\n"}},
        {"RowEnd before RowBegin", "a\n" + re + "\nb " + rb + "\nc\n", {"a\n" + re + "\nb " + rb, "", "", "", "\nc\n"}},
        {"ColumnEnd right after ColumnBegin", "h " + rb + "\n" + cb + "\n" + ce + "\n" + re + "\n",
         {"h " + rb, "\n" + cb, "", "\n" + ce, "\n" + re + "\n"}},
        {"RowBegin on a last line without LF", "a\nb " + rb, {"a\nb " + rb, "", "", "", ""}},
        {"marker mid-line", "h\nx " + rb + " y\nz " + cb + " w\nc\nq " + ce + " r\ns " + re + " t\n",
         {"h\nx " + rb + " y", "\nz " + cb + " w", "\nc", "\nq " + ce + " r", "\ns " + re + " t\n"}},
        {"markers doubled", kNineLines + kNineLines, {}},
        {"markers out of order", "a " + re + "\n" + ce + "\n" + cb + "\n" + rb + "\nz\n", {}},
        {"no ColumnEnd", "h " + rb + "\n" + cb + "\nc\n" + re + "\n", {}},
        {"CR kept as text", "h " + rb + "\r\n" + cb + "\r\nc\r\n" + ce + "\r\n" + re + "\r\n", {}},
    };
    for (const Case& c : cases) {
        const IndexPieces p = CreerTxtG(c.text);
        EXPECT_EQ(p.joined(), c.text) << c.name;
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(pieces(p), c.expected) << c.name;
        }
    }
}
