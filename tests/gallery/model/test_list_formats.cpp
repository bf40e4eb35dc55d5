// The list exchange forms: the lines written for one element, the reading
// mode of a list file, the location a line names and the item it leads to.
#include "shared/file_types.h"
#include "gallery/model/list_formats.h"
#include "shared/fncts_path_forms.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

using namespace ListFormats;

namespace {

// Checks both directions of the list formats: an item written out as a line, and a line read back
// to a location text and then to an item. Reading goes in three steps, each tested alone:
// readModeFor picks the mode from the extension, pathTextOfLine cuts the location out of the line,
// and itemOfPathText resolves it. The fixture holds no data; before the first test it builds the
// file types if the XnView album type is not there yet. Tests that need real files make their own
// TempTree.
class ListFormatsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!FileTypes::XnViewAlbum())
            FileTypes::Build();
    }
};

} // namespace

TEST_F(ListFormatsTest, ElementLinesInEveryKind)
{
    TempTree tree;
    // The name holds a space, an ampersand and double quotes, which the shell, URL and XML forms
    // each have to treat in their own way.
    const FolderItem item(tree.file("R&D \"1\".jpg"));
    const QString url = Fncts::pathForm(item, Fncts::PathForm::Url);
    // Kind 0 gives back the recorded text passed as third argument; the other kinds are passed an
    // empty one, so their lines can come only from the item.
    EXPECT_EQ(elementLine(0, item, "Root:recorded:R&D \"1\".jpg"), "Root:recorded:R&D \"1\".jpg");
    EXPECT_EQ(elementLine(1, item, {}), item.path());
    EXPECT_EQ(elementLine(2, item, {}), Fncts::shellEscaped(item.path()));
    EXPECT_EQ(elementLine(3, item, {}), url);
    // The URL keeps "&"; the album line escapes it for XML.
    ASSERT_TRUE(url.contains('&'));
    // QString::replace changes the string it is called on, so the expected line is built from a
    // copy of url.
    EXPECT_EQ(elementLine(4, item, {}), "    <file uri=\"bridge:fs:" + QString(url).replace("&", "&amp;") + "\"/>");
    // Kinds 5 and -1 lie just outside the known range 0 to 4 and give an empty line.
    EXPECT_EQ(elementLine(5, item, {}), QString());
    EXPECT_EQ(elementLine(-1, item, {}), QString());
}

TEST_F(ListFormatsTest, XmlEntitiesRoundTripWithoutDoubleDecoding)
{
    // The text ends in something that already looks like an entity. Escaping turns that "&amp;"
    // into "&amp;amp;", and decoding must stop after one pass: a second one would leave a bare
    // "&".
    const QString plain = QStringLiteral("a&b<c>d\"e'f&amp;");
    EXPECT_EQ(xmlEscaped(plain), "a&amp;b&lt;c&gt;d&quot;e&apos;f&amp;amp;");
    EXPECT_EQ(xmlUnescaped(xmlEscaped(plain)), plain);
}

TEST_F(ListFormatsTest, LinesThatWouldBreakApartAreTold)
{
    // A space is harmless, but line breaks would split the entry, and the text mode ends a
    // location at a tab.
    EXPECT_TRUE(fitsOneLine("/a b/c.jpg"));
    EXPECT_FALSE(fitsOneLine("/a\nb.jpg"));
    EXPECT_FALSE(fitsOneLine("/a\rb.jpg"));
    EXPECT_FALSE(fitsOneLine("/a\tb.jpg"));
}

TEST_F(ListFormatsTest, TheReadingModeFollowsTheExtensionInAnyCase)
{
    EXPECT_EQ(readModeFor(".filelist"), ReadMode::Album);
    EXPECT_EQ(readModeFor(".FileList"), ReadMode::Album);
    EXPECT_EQ(readModeFor(".XML"), ReadMode::Catalogue);
    EXPECT_EQ(readModeFor(".txt"), ReadMode::Text);
    // An unknown or empty extension gives no mode at all, not a fallback to Text.
    EXPECT_EQ(readModeFor(".doc"), std::nullopt);
    EXPECT_EQ(readModeFor(""), std::nullopt);
}

TEST_F(ListFormatsTest, TheLocationEachLineFormNames)
{
    struct Case {
        const char* line;
        ReadMode mode;
        const char* path;
    };
    // An empty path means that the line names no location. Album lines need the "bridge:fs:"
    // prefix and have their entities decoded. Catalogue lines must end in a quote and ">", so the
    // self-closing form gives nothing. Text lines lose leading blanks, tabs included, then end at
    // the next tab, and keep their trailing spaces.
    const Case cases[] = {
        {"    <file uri=\"bridge:fs:file:///a/b.jpg\"/>", ReadMode::Album, "file:///a/b.jpg"},
        {"<FILE URI=\"BRIDGE:FS:file:///a.jpg\"/>  ", ReadMode::Album, "file:///a.jpg"},
        {"<file uri=\"bridge:fs:file:///R&amp;D&apos;s.jpg\"/>", ReadMode::Album, "file:///R&D's.jpg"},
        {"<file uri=\"file:///a.jpg\"/>", ReadMode::Album, ""},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><arbitrary_collection version=\"1\">", ReadMode::Album, ""},
        {"</arbitrary_collection>", ReadMode::Album, ""},
        {"<file uri=\"bridge:fs:\"/>", ReadMode::Album, ""},
        {"\t<File filename=\"/p/a b.jpg\">", ReadMode::Catalogue, "/p/a b.jpg"},
        {"<file FILENAME=\"Root:p:a.jpg\">", ReadMode::Catalogue, "Root:p:a.jpg"},
        // An attribute after the name ends up in the location.
        {"<File filename=\"/p/a.jpg\" rating=\"3\">", ReadMode::Catalogue, "/p/a.jpg\" rating=\"3"},
        {"<File filename=\"/p/a.jpg\"/>", ReadMode::Catalogue, ""},
        {"<Catalog>", ReadMode::Catalogue, ""},
        {"   /p/a.jpg  ", ReadMode::Text, "/p/a.jpg  "},
        {"/p/a.jpg\t2024-01-01\tmore", ReadMode::Text, "/p/a.jpg"},
        {"\t/p/a.jpg", ReadMode::Text, "/p/a.jpg"},
        {"DirectoryFilename With Ext", ReadMode::Text, "DirectoryFilename With Ext"},
        {"   ", ReadMode::Text, ""},
        {"", ReadMode::Text, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathTextOfLine(QString::fromUtf8(c.line), c.mode).toStdString(), c.path) << c.line;
}

TEST_F(ListFormatsTest, TheItemEachLocationFormLeadsTo)
{
    TempTree tree;
    const QString file = tree.file("a b.jpg");
    const QString link = tree.link("link.jpg", file);
    const QString abs = Fncts::pathForm(FolderItem(file), Fncts::PathForm::AbsPath);
    const QString backslashed = tree.file("back\\slash.jpg");
    struct Case {
        QString text;
        QString path; // "" for Nil
    };
    const Case cases[] = {
        {Fncts::pathForm(FolderItem(file), Fncts::PathForm::Url), file},
        {"FILE:///" + Fncts::pathForm(FolderItem(file), Fncts::PathForm::Url).mid(8), file},
        {Fncts::shellEscaped(file), file},
        {file, file},
        {abs, file},
        {link, file},                     // aliases are followed
        {"/p/back\\slash.jpg", "/p/backslash.jpg"}, // no such file: a backslash makes it a shell path
        {backslashed, backslashed},                   // a file as it stands is that file
        {"/p/gone.jpg", "/p/gone.jpg"},   // need not exist
        {"a b.jpg", ""},                  // a bare name
        {"p/a.jpg", ""},                  // a relative path
        {"NoSuchVolume:x.jpg", ""},
        {"file://host/a.jpg", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemOfPathText(c.text).path(), c.path) << c.text.toStdString();
}
