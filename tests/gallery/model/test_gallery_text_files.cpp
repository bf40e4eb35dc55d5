// The gallery's text reader and writer: one form on disk (UTF-8, LF, final
// LF), unchanged files left alone, the letter-case repair of pages and annex
// files, and no write through an alias or over a folder.
#include "gallery/model/gallery_text_files.h"
#include "gallery/model/name_memory.h"
#include "shared/localisation.h"
#include "support/fifo_watch.h"
#include "support/temp_tree.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

using GalleryText::LireTxt;
using GalleryText::SauvTxt;

namespace {

// A file that cannot be opened gives a marker instead of an empty array, so that missing and empty
// stay distinct.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Sets the file's modification time an hour back, so that a rewrite shows.
void ageFile(const QString& path)
{
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // utime sets both times at once, so the access time has to be supplied too.
    struct utimbuf times{st.st_atime - 3600, st.st_mtime - 3600};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// Whole seconds are fine enough, as ageFile moves the time by 3600 of them.
qint64 mtime(const QString& path) { return QFileInfo(path).lastModified().toSecsSinceEpoch(); }

} // namespace

TEST(GalleryTextFiles, WritesUtf8WithLfLineEndsAndOneFinalLf)
{
    TempTree tree;
    NameMemory memory;
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // CRLF and a lone CR both become LF, and a final LF is added only where none stands: the empty
    // text becomes one LF, while "ends twice" keeps its two.
    const Case cases[] = {
        {"one line", "one line\n"},
        {"", "\n"},
        {"a\r\nb\rc", "a\nb\nc\n"},
        {"ends twice\n\n", "ends twice\n\n"},
        {QStringLiteral("caf\u00e9 \u2318"), "caf\xc3\xa9 \xe2\x8c\x98\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QString("f%1.txt").arg(n++);
        // SauvTxt returns true on failure, so a false result is a successful save.
        EXPECT_FALSE(SauvTxt(c.text, FolderItem(tree.path()), name, memory));
        EXPECT_EQ(bytesOf(tree.path(name)), c.bytes) << c.text.toStdString();
    }
}

TEST(GalleryTextFiles, AFileThatReadsBackAsTheTextIsLeftUntouched)
{
    TempTree tree;
    NameMemory memory;
    const FolderItem folder(tree.path());
    const QString crlf = tree.file("crlf.txt", "a\r\nb\r\n");
    const QString same = tree.file("same.txt", "x\n");
    const QString caseOnly = tree.file("case.txt", "Text\n");
    for (const QString& p : {crlf, same, caseOnly})
        ageFile(p);
    // Read from same.txt but also used for case.txt below: the files were made together and aged
    // alike, so a rewritten one stands about an hour later.
    const qint64 before = mtime(same);

    // The comparison is made on the text as read, where CRLF already counts as LF, so the file
    // keeps its own line ends.
    EXPECT_FALSE(SauvTxt("a\nb\n", folder, "crlf.txt", memory));
    EXPECT_EQ(bytesOf(crlf), "a\r\nb\r\n");
    EXPECT_FALSE(SauvTxt(LireTxt(FolderItem(same)), folder, "same.txt", memory));
    EXPECT_EQ(mtime(same), before);
    // Letter case counts in the content.
    EXPECT_FALSE(SauvTxt("text", folder, "case.txt", memory));
    EXPECT_EQ(bytesOf(caseOnly), "text\n");
    EXPECT_GT(mtime(caseOnly), before);
}

TEST(GalleryTextFiles, ReadingNormalisesLineEndsDropsBadBytesAndRefusesAliases)
{
    TempTree tree;
    const QString target = tree.file("t.txt", "a\r\nb\rc\n");
    EXPECT_EQ(LireTxt(FolderItem(target)), "a\nb\nc\n");
    // The bytes FF and FE occur in no valid UTF-8; they are dropped, not turned into replacement
    // characters.
    EXPECT_EQ(LireTxt(FolderItem(tree.file("bad.txt", "ok\xff\xfe here\n"))), "ok here\n");
    // A link, a missing file and a folder all read as empty text, so the result alone does not
    // tell them apart from an empty file.
    EXPECT_EQ(LireTxt(FolderItem(tree.link("link.txt", target))), "");
    EXPECT_EQ(LireTxt(FolderItem(tree.path("missing.txt"))), "");
    EXPECT_EQ(LireTxt(FolderItem(tree.folder("dir.txt"))), "");
}

TEST(GalleryTextFiles, OnlyARegularFileIsReadAndWhatStandsElsewhereIsNamed)
{
    TempTree tree;
    const FifoWatch watch(tree.path("list.txt"));
    QString why;
    EXPECT_EQ(LireTxt(FolderItem(tree.path("list.txt")), &why), "");
    EXPECT_FALSE(watch.caught());
    EXPECT_EQ(why, Localisation::Txt_EstTube());
    why.clear();
    EXPECT_EQ(LireTxt(FolderItem(tree.folder("dir.txt")), &why), "");
    EXPECT_EQ(why, Localisation::Txt_EstDossier());
    // A successful read leaves the reason as it was, so a caller that reuses the string must clear
    // it between reads.
    why = QStringLiteral("stale");
    EXPECT_EQ(LireTxt(FolderItem(tree.file("ok.txt", "a\n")), &why), "a\n");
    EXPECT_EQ(why, "stale");
}

TEST(GalleryTextFiles, NeitherAFolderNorAnAliasTargetIsWrittenOver)
{
    TempTree tree;
    NameMemory memory;
    const FolderItem folder(tree.path());
    tree.file("dir.txt/inside.jpg");
    EXPECT_TRUE(SauvTxt("x", folder, "dir.txt", memory));
    // The listing covers the whole tree, so it also shows that the failed save left no temporary
    // file behind.
    EXPECT_EQ(tree.listing(), QStringList({"dir.txt/", "dir.txt/inside.jpg"}));

    const QString target = tree.file("target.txt", "keep\n");
    const QString link = tree.link("link.txt", target);
    // Writing through the link would change target.txt. The save succeeds by putting a regular
    // file in the link's place.
    EXPECT_FALSE(SauvTxt("new", folder, "link.txt", memory));
    EXPECT_EQ(bytesOf(target), "keep\n");
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(link), "new\n");
}

TEST(GalleryTextFiles, PagesAndAnnexFilesTakeTheLetterCaseAskedFor)
{
    TempTree tree;
    NameMemory memory;
    const FolderItem pages(tree.folder("gal/pages"));
    tree.file("gal/pages/Photo_1.html", "old\n");
    tree.file("gal/pages/Both.html", "upper\n");
    // This needs a disk that tells letter case apart; elsewhere the two names are one file and the
    // listing below could not hold both.
    tree.file("gal/pages/both.html", "lower\n");
    // An empty name fills the memory from the folder as it stands, so the files must be there
    // first.
    memory.MemEltsDoss(pages, {});

    // The remembered Photo_1.html differs in letter case alone, so it ends up under the new
    // spelling instead of gaining a twin.
    EXPECT_FALSE(SauvTxt("new", pages, "photo_1.html", memory));
    // A file holding the exact name is written; its twin is left alone.
    EXPECT_FALSE(SauvTxt("newer", pages, "both.html", memory));
    EXPECT_EQ(tree.listing("gal/pages"), QStringList({"Both.html", "both.html", "photo_1.html"}));
    EXPECT_EQ(bytesOf(tree.path("gal/pages/photo_1.html")), "new\n");
    EXPECT_EQ(bytesOf(tree.path("gal/pages/Both.html")), "upper\n");

    // A gallery folder itself named "pages" holds a "pages" folder: no repair.
    const FolderItem outer(tree.folder("pages"));
    tree.folder("pages/pages");
    tree.file("pages/Index.html", "old\n");
    memory.MemEltsDoss(outer, {});
    EXPECT_FALSE(SauvTxt("new", outer, "index.html", memory));
    // Without the repair, both spellings stand side by side.
    EXPECT_EQ(tree.listing("pages"), QStringList({"Index.html", "index.html", "pages/"}));
}

TEST(GalleryTextFiles, TheNameMemoryKeepsOnlyTheGallerySubFolders)
{
    TempTree tree;
    NameMemory memory;
    // In capitals, to show that the folder's own name is matched without regard to letter case.
    const FolderItem thumbs(tree.folder("THUMBS"));
    const FolderItem other(tree.folder("other"));
    tree.file("THUMBS/Img.JPG");
    tree.file("other/Img.JPG");
    EXPECT_EQ(memory.MemEltsDoss(thumbs, {}), "");
    memory.MemEltsDoss(other, {});
    // The answer is the remembered spelling when it differs from the name asked for in letter case
    // alone. An exact match gives an empty string, and so does a folder whose names are not kept.
    EXPECT_EQ(memory.MemEltsDoss(thumbs, "img.jpg"), "Img.JPG");
    EXPECT_EQ(memory.MemEltsDoss(thumbs, "Img.JPG"), "");
    EXPECT_EQ(memory.MemEltsDoss(other, "img.jpg"), "");
    // Another folder of the same name has a list of its own.
    tree.file("elsewhere/thumbs/IMG.jpg");
    // Asked without a filling call first, it answers empty even though IMG.jpg is in the folder.
    EXPECT_EQ(memory.MemEltsDoss(FolderItem(tree.path("elsewhere/thumbs")), "img.jpg"), "");
    // Rebuilt from a folder that no longer holds the file, the memory forgets it.
    QFile::remove(tree.path("THUMBS/Img.JPG"));
    memory.MemEltsDoss(thumbs, {});
    EXPECT_EQ(memory.MemEltsDoss(thumbs, "img.jpg"), "");
}
