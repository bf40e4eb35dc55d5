// The gallery's text reader: LF line ends, bad bytes dropped, aliases refused;
// and the name memory of a gallery's sub-folders.
#include "gallery/window/gallery_text_files.h"
#include "gallery/window/name_memory.h"
#include "support/temp_tree.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using GalleryText::LireTxt;

TEST(GalleryTextFiles, ReadingNormalisesLineEndsDropsBadBytesAndRefusesAliases)
{
    TempTree tree;
    const QString target = tree.file("t.txt", "a\r\nb\rc\n");
    EXPECT_EQ(LireTxt(FolderItem(target)), "a\nb\nc\n");
    EXPECT_EQ(LireTxt(FolderItem(tree.file("bad.txt", "ok\xff\xfe here\n"))), "ok here\n");
    EXPECT_EQ(LireTxt(FolderItem(tree.link("link.txt", target))), "");
    EXPECT_EQ(LireTxt(FolderItem(tree.path("missing.txt"))), "");
    EXPECT_EQ(LireTxt(FolderItem(tree.folder("dir.txt"))), "");
}

TEST(GalleryTextFiles, TheNameMemoryKeepsOnlyTheGallerySubFolders)
{
    TempTree tree;
    NameMemory memory;
    const FolderItem thumbs(tree.folder("THUMBS"));
    const FolderItem other(tree.folder("other"));
    tree.file("THUMBS/Img.JPG");
    tree.file("other/Img.JPG");
    EXPECT_EQ(memory.MemEltsDoss(thumbs, {}), "");
    memory.MemEltsDoss(other, {});
    EXPECT_EQ(memory.MemEltsDoss(thumbs, "img.jpg"), "Img.JPG");
    EXPECT_EQ(memory.MemEltsDoss(thumbs, "Img.JPG"), "");
    EXPECT_EQ(memory.MemEltsDoss(other, "img.jpg"), "");
    // Rebuilt from a folder that no longer holds the file, the memory forgets it.
    QFile::remove(tree.path("THUMBS/Img.JPG"));
    memory.MemEltsDoss(thumbs, {});
    EXPECT_EQ(memory.MemEltsDoss(thumbs, "img.jpg"), "");
}
