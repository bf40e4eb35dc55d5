/*
 * Checks the record that a generated gallery keeps of its files: which texts are accepted when
 * read back, and what an entry then allows to be done to a file on disk. The first test puts JSON
 * texts in fresh folders and compares the found flag, the surviving entries and the presence
 * check. The second writes a record, reads it back and uses those entries to classify and remove
 * files while the tree changes beneath them, so its steps depend on their order.
 */
#include "gallery/generation/gallery_manifest.h"

#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace {

QByteArray record(const QByteArray& files)
{
    // The raw string leaves two braces open, the outer object and "files", and the final "}}"
    // closes both, so `files` is a bare list of members.
    return R"({"version": 1, "files": {)" + files + "}}";
}

TEST(GalleryRecord, OnlyARecordOfItsOwnIsReadAndOnlyItsSoundEntries)
{
    const QByteArray padded = record(R"("a.html": {"size": 3, "modified": 5})");
    const struct {
        const char* what;
        QByteArray text;
        // False when the text as a whole is refused, as for a repeated name; a single unsound
        // entry is dropped and leaves this true.
        bool found;
        QStringList entries;
    } cases[] = {
        {"sound", record(R"("a.html": {"size": 3, "modified": -5}, "p/b.jpg": {"pending": true})"), true,
         {"a.html", "p/b.jpg"}},
        {"a file named twice", record(R"("a.html": {"size": 3, "modified": 5}, "a.html": {"size": 4, "modified": 5})"),
         false, {}},
        {"named twice, once escaped",
         record(R"("a.html": {"size": 3, "modified": 5}, "\u0061.html": {"size": 4, "modified": 5})"), false, {}},
        {"numbers out of range",
         record(R"("big": {"size": 1e19, "modified": 5}, "far": {"size": 3, "modified": 1e300},
                   "negative": {"size": -1, "modified": 5}, "part": {"size": 2.5, "modified": 5},
                   "text": {"size": "3", "modified": 5}, "none": {}, "ok": {"size": 9007199254740992, "modified": 0})"),
         true, {"ok"}},
        {"paths that leave the folder",
         record(R"("../x": {"pending": true}, "/etc/x": {"pending": true}, "a/../../x": {"pending": true},
                   "./a": {"pending": true}, "in": {"pending": true})"),
         true, {"in"}},
        {"past the bound", padded + QByteArray(GalleryManifest::kMaxBytes - padded.size() + 1, ' '), false, {}},
        {"another version", R"({"version": 2, "files": {"a.html": {"size": 3, "modified": 5}}})", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree;
        tree.file(GalleryManifest::kFileName, c.text);
        const GalleryManifest::Manifest m = GalleryManifest::read(tree.path());
        EXPECT_EQ(m.found, c.found);
        EXPECT_EQ(m.files.keys(), c.entries);
        // Presence asks less than reading does: the version 2 text is present though not found.
        // The padded text comes to kMaxBytes + 1 bytes and so is neither.
        EXPECT_EQ(GalleryManifest::isPresent(tree.path()), c.text.size() <= GalleryManifest::kMaxBytes);
    }
}

TEST(GalleryRecord, APendingFileIsOursWhateverItsStampAStampedOneOnlyWithIt)
{
    TempTree tree;
    tree.file(QStringLiteral("pages/a.html"), "abc");
    GalleryManifest::Manifest written;
    written.files.insert(QStringLiteral("pages/a.html"), GalleryManifest::stamp(tree.path(), QStringLiteral("pages/a.html")));
    // The subscript creates the entry, and no b.html exists yet, hence Missing below.
    written.files[QStringLiteral("pages/b.html")].pending = true;
    ASSERT_TRUE(GalleryManifest::write(tree.path(), written));
    const GalleryManifest::Manifest m = GalleryManifest::read(tree.path());
    EXPECT_EQ(m.files, written.files);

    using State = GalleryManifest::State;
    const auto state = [&](const char* rel) { return GalleryManifest::stateOf(tree.path(), rel, m.files[rel]); };
    EXPECT_EQ(state("pages/a.html"), State::Ours);
    EXPECT_EQ(state("pages/b.html"), State::Missing);
    tree.file(QStringLiteral("pages/b.html"), "whatever");
    EXPECT_EQ(state("pages/b.html"), State::Ours);
    // Ten bytes against the three that were stamped, so the size differs even if the clock has not
    // moved on.
    tree.file(QStringLiteral("pages/a.html"), "the user's");
    EXPECT_EQ(state("pages/a.html"), State::Changed);
    EXPECT_EQ(GalleryManifest::remove(tree.path(), "pages/a.html", m.files["pages/a.html"]), Platform::Removal::Kept);
    // Behind a link in place of the folder.
    tree.file(QStringLiteral("away/b.html"), "x");
    // The real folder has to go before a link can take its name.
    ASSERT_TRUE(QDir(tree.path(QStringLiteral("pages"))).removeRecursively());
    tree.link(QStringLiteral("pages"), tree.path(QStringLiteral("away")));
    EXPECT_EQ(state("pages/b.html"), State::ThroughLink);
    EXPECT_EQ(GalleryManifest::remove(tree.path(), "pages/b.html", m.files["pages/b.html"]),
              Platform::Removal::ThroughLink);
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("away/b.html"))));
}

} // namespace
