/*
 * Checks the table of file types and what is derived from it. Build() fills the table, Filter()
 * turns types into a string of names, and qtFilter() and accepts() look those names up again to
 * make a Qt filter or to judge a chosen file. extensionList() takes another route, to the list
 * that Fncts::RetAcceptFilDrop uses for dropped items. Interface language plays a part in the
 * filter text, so one test switches it and sets it back.
 */
#include "shared/file_types.h"
#include "shared/fncts_files.h"
#include "shared/localisation.h"
#include "support/temp_tree.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace FileTypes;

namespace {

// Builds the types before every test, since the accessors used in the tables return pointers to
// them.
class FileTypesTest : public ::testing::Test {
protected:
    FileTypesTest() { Build(); }
};

std::string str(const QString& s) { return s.toStdString(); }

} // namespace

TEST_F(FileTypesTest, BuildsTheTwelveTypes)
{
    struct Row { const FileType* t; const char* name; const char* ext; const char* creator; const char* conforms;
                 const char* uti; };
    const Row rows[] = {
        {QueApp(), "app/exe", ".desktop", "????", "", ""},
        {Images(), "Pictures", ".pct;.pict;.jpg;.jpeg;.tif;.tiff;.gif;.bmp;.png", "????", "public.image", ""},
        {QuePng(), "png", ".png", "", "public.image", "public.png"},
        {QueJpg(), "jpg", ".jpg", "", "public.image", "public.jpeg"},
        {QueBmp(), "bmp", ".bmp", "", "public.image", "com.microsoft.bmp"},
        {QueTiff(), "tiff", ".tiff", "", "public.image", "public.tiff"},
        {QueGif(), "gif", ".gif", "", "public.image", "com.compuserve.gif"},
        {Folder(), "folder", "", "", "", ""},
        {XnViewAlbum(), "XnView-Album", ".filelist", "", "public.text", ""},
        {XnViewCatalog(), "XnView-Catalog", ".xml", "", "public.text", ""},
        {QueText(), "text", ".txt", "", "public.text", ""},
        {AcceptDrop(), "acceptdrop", "", "", "", ""},
    };
    for (const Row& r : rows) {
        // Stops the test here on a null type, because the lines below go through the pointer.
        ASSERT_NE(r.t, nullptr) << r.name;
        EXPECT_EQ(str(r.t->Name), r.name);
        EXPECT_EQ(str(r.t->Extensions), r.ext) << r.name;
        // The folder type is the only one with a MacType.
        EXPECT_EQ(str(r.t->MacType), r.t == Folder() ? "fold" : "") << r.name;
        EXPECT_EQ(str(r.t->MacCreator), r.creator) << r.name;
        EXPECT_EQ(str(r.t->ConformsTo), r.conforms) << r.name;
        EXPECT_EQ(str(r.t->UTI), r.uti) << r.name;
        EXPECT_TRUE(r.t->MIMEType.isEmpty());
        EXPECT_TRUE(r.t->Imported);
    }
    // Asking twice must give the same object, as types are compared by pointer.
    EXPECT_EQ(Images(), Images());
}

TEST_F(FileTypesTest, FilterTextsAndQtFilters)
{
    const QString lists = Filter({QueText(), XnViewAlbum(), XnViewCatalog()});
    // The text carries names, not extensions, joined by semicolons in the order given; the folder
    // type takes part like the others.
    EXPECT_EQ(str(lists), "text;XnView-Album;XnView-Catalog");
    EXPECT_EQ(str(Filter({QueText(), Folder()})), "text;folder");
    // Several types become one Qt filter with all names before the bracket and all patterns inside
    // it, so the user sees matching files of every type at once.
    EXPECT_EQ(str(qtFilter(lists)), "text, XnView-Album, XnView-Catalog (*.txt *.filelist *.xml)");
    // The pictures' type shows in the interface's language.
    EXPECT_EQ(str(qtFilter(Images()->Name)), "Images (*.pct *.pict *.jpg *.jpeg *.tif *.tiff *.gif *.bmp *.png)");
    Localisation::setLanguage("en");
    EXPECT_EQ(str(qtFilter(Images()->Name)), "Pictures (*.pct *.pict *.jpg *.jpeg *.tif *.tiff *.gif *.bmp *.png)");
    // Sets the language that later tests expect, since it is shared by the whole program.
    Localisation::setLanguage("fr");
    EXPECT_EQ(str(qtFilter(QuePng()->Name)), "png (*.png)");
    // Executables often have no extension, so the pattern lets everything show; accepts() does the
    // sorting after the choice.
    EXPECT_EQ(str(qtFilter(QueApp()->Name)), "app/exe (*)");
    // A name that is not in the table gives an empty filter, not an error.
    EXPECT_EQ(str(qtFilter("nothing known")), "");
}

TEST_F(FileTypesTest, AcceptsChosenFilesByExtensionOrAsExecutables)
{
    TempTree tree;
    const QString tool = tree.file("tool", "#!/bin/sh\n");
    // Adds the owner's execute bit to the modes already there; with it the file passes for an
    // application although it has no extension.
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    // A folder whose name ends in a listed extension, to show that accepts() does not go by the
    // name alone.
    tree.folder("Album.filelist");
    struct Case { QString filter; QString item; bool accepted; };
    // The application filter takes an executable or a .desktop file. For the other types the
    // extension decides, with capitals ignored, so PHOTO.JPG passes as a picture.
    const Case cases[] = {
        {QueApp()->Name, tool, true},
        {QueApp()->Name, tree.file("kmag.desktop"), true},
        {QueApp()->Name, tree.file("notes.txt"), false},
        {Images()->Name, tree.file("PHOTO.JPG"), true},
        {Images()->Name, tree.file("photo.webp"), false},
        {Filter({QueText(), XnViewAlbum()}), tree.file("a.filelist"), true},
        {Filter({QueText(), XnViewAlbum()}), tree.path("Album.filelist"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accepts(c.filter, FolderItem(c.item)), c.accepted) << str(c.filter) << " " << str(c.item);
}

TEST_F(FileTypesTest, DropTest)
{
    const QStringList images = extensionList({Images()});
    const QStringList galleryDrag = extensionList({Images(), XnViewAlbum(), XnViewCatalog(), QueText(), Folder()});
    const QStringList galleryDrop = extensionList({XnViewAlbum(), XnViewCatalog(), QueText(), Folder()});
    // The folder type has no extension and leaves an empty entry at the end, which must not make
    // files without an extension acceptable.
    EXPECT_EQ(galleryDrop, QStringList({".filelist", ".xml", ".txt", ""}));
    const QStringList any{".*"};
    const QStringList withEmpty{".png", ""};
    // folderAns and aliasAns are the ready-made answers for folders and aliases; the list is
    // consulted for plain files.
    struct Case { const char* what; bool folder; bool alias; QString ext; bool folderAns; bool aliasAns;
                  QStringList list; bool accepted; };
    // The alias answer comes first: an item that is both folder and alias gets aliasAns. Then
    // folders get folderAns, even when their extension is listed. For other items the whole
    // extension with its dot must match an entry, so .jp does not match .jpg. The entry .* takes
    // anything, even no extension, while an empty extension never matches an empty entry.
    const Case cases[] = {
        {"alias that is a folder", true, true, "", false, true, images, true},
        {"alias that is a folder, refused", true, true, "", true, false, images, false},
        {"folder with a listed extension", true, false, ".jpg", false, true, images, false},
        {"capitals", false, false, ".JPG", false, false, images, true},
        {"beginning of an entry", false, false, ".jp", false, false, images, false},
        {"no leading dot", false, false, "jpg", false, false, images, false},
        {"not listed", false, false, ".webp", false, false, images, false},
        {"wildcard, no extension", false, false, "", false, false, any, true},
        {"wildcard, any extension", false, false, ".zzz", false, false, any, true},
        {"empty extension, empty entry", false, false, "", false, false, withEmpty, false},
        {"empty list", false, false, ".png", true, true, {}, false},
        {"gallery drag: alias", false, true, ".zzz", true, true, galleryDrag, true},
        {"gallery drag: real folder", true, false, ".zzz", true, true, galleryDrag, true},
        {"gallery drag: album", false, false, ".filelist", true, true, galleryDrag, true},
        {"gallery drop: alias", false, true, ".txt", false, false, galleryDrop, false},
        {"gallery drop: picture", false, false, ".png", false, false, galleryDrop, false},
        {"gallery drop: catalogue", false, false, ".XML", false, false, galleryDrop, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fncts::RetAcceptFilDrop(c.folder, c.alias, c.ext, c.folderAns, c.aliasAns, c.list), c.accepted)
            << c.what;
}
