// The folder scan: depth-first order, hidden names and links, the stop of a
// full list, link cycles.
#include "gallery/model/folder_scan.h"
#include "support/temp_tree.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Runs a scan that takes every file, refuses the names listed in `refuse`
// and reports full after `capacity` files; the files seen, relative to the
// tree, and the folders read.
struct ScanRun {
    QStringList files;
    int foldersRead = 0;
    bool refused = false;
};

ScanRun scan(const TempTree& tree, const QString& top, int capacity = 1 << 30, const QStringList& refuse = {})
{
    ScanRun run;
    const QDir base(tree.path());
    FolderScan::Visitor v;
    v.addFile = [&](const FolderItem& f) {
        run.files << base.relativeFilePath(f.path());
        return refuse.contains(f.name());
    };
    v.full = [&] { return run.files.size() >= capacity; };
    v.children = [&](const FolderItem& folder) {
        ++run.foldersRead;
        return FolderScan::listChildren(folder);
    };
    run.refused = FolderScan::scan(FolderItem(tree.path(top)), v);
    return run;
}

} // namespace

TEST(FolderScan, TakesVisibleFilesDepthFirstByNameAndFollowsLinks)
{
    TempTree t;
    t.file("top/a.jpg");
    t.file("top/B.png");
    t.file("top/c/inner.jpg");
    t.file("top/d.txt");
    t.file("top/Tool.app/inner.jpg"); // a package is one file, never entered
    t.file("top/.hidden.jpg");
    t.file("top/.dots/seen-never.jpg");
    t.file("elsewhere/far.jpg");
    t.file("elsewhere/.secret.jpg");
    t.link("top/e-link", t.path("elsewhere"));
    t.link("top/f-link.jpg", t.path("elsewhere/far.jpg"));
    t.link("top/g-dangling.jpg", t.path("nothing.jpg"));
    t.link("top/h-to-hidden.jpg", t.path("elsewhere/.secret.jpg"));

    const ScanRun run = scan(t, "top", 1 << 30, {"B.png"});
    // The files handed over are the links' targets; the refusal is reported.
    EXPECT_EQ(run.files, (QStringList{"top/a.jpg", "top/B.png", "top/c/inner.jpg", "top/d.txt", "elsewhere/far.jpg",
                                      "elsewhere/far.jpg", "top/Tool.app"}));
    EXPECT_TRUE(run.refused);
    EXPECT_FALSE(scan(t, "top/c").refused);
}

TEST(FolderScan, StopsAtAFullListWithoutReadingTheRestOfTheTree)
{
    // 20 folders of 1000 files: the scan stops inside the first folder.
    TempTree t;
    for (int f = 0; f < 20; ++f) {
        t.folder(QString("big/f%1").arg(f, 2, 10, QChar('0')));
        for (int i = 0; i < 1000; ++i)
            t.file(QString("big/f%1/p%2.jpg").arg(f, 2, 10, QChar('0')).arg(i, 4, 10, QChar('0')), {});
    }
    const ScanRun run = scan(t, "big", 1000);
    EXPECT_EQ(run.files.size(), 1000);
    EXPECT_EQ(run.foldersRead, 2); // the top folder and its first sub-folder
    EXPECT_EQ(run.files.last(), "big/f00/p0999.jpg");
}

TEST(FolderScan, ALinkBackUpIsNotEnteredAgainButATwiceReachedFolderIsListedTwice)
{
    TempTree t;
    t.file("top/sub/pic.jpg");
    t.link("top/sub/up", t.path("top"));
    t.link("top/sub/self", t.path("top/sub"));
    t.file("shared/s.jpg");
    t.link("top/x1", t.path("shared"));
    t.link("top/x2", t.path("shared"));
    const ScanRun run = scan(t, "top");
    EXPECT_EQ(run.files, (QStringList{"top/sub/pic.jpg", "shared/s.jpg", "shared/s.jpg"}));
}
