/*
 * Checks the colon-separated paths that AbsPath_f writes and GetFitemAbsPath reads back, and the
 * helpers that swap separators and normalise names. The fixture builds two volumes as plain
 * folders in a temporary tree and lists them in a FakeVolumes, so volume names, mount points and
 * order are the test's own choice. Most cases are tables of a path text and a place in that tree,
 * compared as paths on disk. The last test uses real files and the system's own volumes.
 */
#include "shared/fncts_paths.h"
#include "shared/nil_object_exception.h"
#include "support/fake_volumes.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

using Fncts::AbsPath_f;
using Fncts::GetFitemAbsPath;

namespace {

// Turns the text into a std::string, which gtest prints readably when a comparison fails.
std::string str(const QString& s) { return s.toStdString(); }

// A boot volume "Disk" and a volume "Card" mounted in its "Volumes" folder,
// both in a temporary folder.
class PathForm : public ::testing::Test {
protected:
    PathForm()
    {
        // The colon in the file's name is deliberate: it is the separator of the written form, so
        // there it has to appear as "/".
        tree.file("Disk/Users/anna/Pictures/a:b.jpg");
        tree.file("Disk/Volumes/Card/Photos/p.jpg");
        // A folder beside the mount point of Card that is no volume itself.
        tree.folder("Disk/Volumes/Plain");
        // The last two values of an entry must both be true for the volume to be found by its
        // name; the test with the hidden and unreadable volumes shows each one false in turn.
        volumes.list = {{"Disk", disk(), true, true}, {"Card", disk("Volumes/Card"), true, true}};
    }
    QString disk(const QString& rel = {}) const { return tree.path(rel.isEmpty() ? "Disk" : "Disk/" + rel); }
    FolderItem read(const QString& text, bool resolveLast = false) const { return GetFitemAbsPath(text, resolveLast); }

    TempTree tree;
    FakeVolumes volumes;
};

} // namespace

TEST_F(PathForm, WritesTheExamples)
{
    // colon asks for a ":" at the end of a folder's path; a file gets none either way.
    struct Case { QString rel; bool colon; QString abs; };
    const Case cases[] = {
        {"Users/anna/Pictures/a:b.jpg", true, "Disk:Users:anna:Pictures:a/b.jpg"},
        {"Users/anna/Pictures/a:b.jpg", false, "Disk:Users:anna:Pictures:a/b.jpg"},
        {"Users/anna/Pictures", true, "Disk:Users:anna:Pictures:"},
        {"Users/anna/Pictures", false, "Disk:Users:anna:Pictures"},
        {"Volumes/Card/Photos", true, "Card:Photos:"},
        {"Volumes/Card", true, "Card:"},
        {"", true, "Disk:"},
        // The folder holding the mount points, and a plain folder beside
        // them, keep the boot form, so that they read back.
        {"Volumes", true, "Disk:Volumes:"},
        {"Volumes/Plain", true, "Disk:Volumes:Plain:"},
    };
    for (const Case& c : cases) {
        // Volumes/Card/Photos lies under both volumes' roots and is written as "Card:Photos:",
        // from the innermost mount point and not from the boot volume.
        const FolderItem item(disk(c.rel));
        EXPECT_EQ(str(AbsPath_f(item, c.colon)), str(c.abs)) << str(c.rel);
        // Both spellings of a folder, with and without the ":" at the end, must lead back to the
        // same item.
        EXPECT_EQ(str(read(c.abs).path()), str(item.path())) << str(c.abs);
    }
}

TEST_F(PathForm, ReadsEquivalentForms)
{
    struct Case { QString abs; QString rel; };
    // The volume's name is matched without regard to case, and a volume mounted in the boot volume
    // is also reached by way of its mount folder.
    const Case cases[] = {
        {"Disk", ""},
        {"Disk:", ""},
        {"dISK:Users:anna", "Users/anna"},
        {"Disk:Users:anna:", "Users/anna"},
        {"Disk:Volumes:Card:Photos:", "Volumes/Card/Photos"},
        {"CARD:Photos:p.jpg", "Volumes/Card/Photos/p.jpg"},
        // Only the last item may be missing; it is still given.
        {"Disk:Users:anna:new.png", "Users/anna/new.png"},
        {"Disk:Users/anna", "Users:anna"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(read(c.abs).path()), str(disk(c.rel))) << str(c.abs);
}

TEST_F(PathForm, GivesNoItemForBadOrMissingPaths)
{
    // The zero character is appended on its own because a string literal would end at it.
    const QString nul = QString("Disk:Users:a") + QChar(0) + "b";
    // An empty segment spoils the path: "Disk:Users:anna:" is fine with its one closing colon, but
    // a second one is not. "Disk:Users:nobody:x" fails because a folder before the last item is
    // missing, and "." and ".." are refused wherever they stand.
    const QString texts[] = {
        "", ":", ":Users:x", "Disk::x", "Disk:Users:anna::", "Elsewhere:Users", "Disk:Users:nobody:x",
        "Disk:..:Disk:Users", "Disk:Users:..", "Disk:.:Users", "Disk:Users:.", nul,
        // "/" is a ":" of the name, never a separator.
        "Disk:Users/anna:Pictures",
    };
    for (const QString& t : texts)
        EXPECT_TRUE(read(t).isNil()) << str(t) << " gave " << str(read(t).path());
}

TEST_F(PathForm, ChoosesAmongVolumesOfTheSameName)
{
    tree.file("A/Card/Photos/both.jpg");
    tree.file("B/Card/Photos/both.jpg");
    tree.folder("B/Card/Only");
    volumes.list = {{"Disk", disk(), true, true},
                    {"Card", tree.path("A/Card"), true, true},
                    {"Card", tree.path("B/Card"), true, true}};
    struct Case { QString abs; QString rel; };
    // A file in both volumes comes from the first. A missing file goes to the first volume that
    // has its folder: Photos exists in both, so A is taken, while Only exists just in B.
    const Case cases[] = {
        {"Card:Photos:both.jpg", "A/Card/Photos/both.jpg"},
        {"Card:Photos:missing.jpg", "A/Card/Photos/missing.jpg"},
        {"Card:Only:missing.jpg", "B/Card/Only/missing.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(read(c.abs).path()), str(tree.path(c.rel))) << str(c.abs);
    tree.file("B/Card/Photos/second.jpg");
    // A would do for a missing file, since it has the folder Photos, but the file that really
    // exists in B is preferred.
    EXPECT_EQ(str(read("Card:Photos:second.jpg").path()), str(tree.path("B/Card/Photos/second.jpg")));
}

TEST_F(PathForm, NeverMatchesHiddenUnreadableOrSecondVmVolumes)
{
    tree.folder("V/x");
    const QString root = tree.path("V");
    // The volume under test, whether it stands right after the boot volume, and whether its name
    // may be found. "VM" in that second place is passed over, while "vm" one place further on is
    // an ordinary volume.
    const struct { Platform::Volume v; bool atIndex1; bool found; } cases[] = {
        {{"Vol", root, false, true}, true, false},
        {{"Vol", root, true, false}, true, false},
        {{"VM", root, true, true}, true, false},
        {{"vm", root, true, true}, false, true},
        {{"Vol", root, true, true}, true, true},
    };
    for (const auto& c : cases) {
        volumes.list = {{"Disk", disk(), true, true}};
        // The extra volume pushes the tested one from index 1 to index 2.
        if (!c.atIndex1)
            volumes.list.append({"Other", tree.path("Disk/Users"), true, true});
        volumes.list.append(c.v);
        EXPECT_EQ(!read(c.v.name + ":x").isNil(), c.found) << str(c.v.name) << c.atIndex1;
    }
}

TEST_F(PathForm, FollowsAnAliasOnlyInTheLastSegmentWhenAsked)
{
    tree.link("Disk/Users/toAnna", disk("Users/anna"));
    tree.link("Disk/Users/anna/toPictures", disk("Users/anna/Pictures"));
    // An alias in the middle of a path is not followed, although the folder it points to does hold
    // Pictures.
    EXPECT_TRUE(read("Disk:Users:toAnna:Pictures").isNil());
    EXPECT_EQ(str(read("Disk:Users:anna:toPictures", false).path()), str(disk("Users/anna/toPictures")));
    EXPECT_EQ(str(read("Disk:Users:anna:toPictures", true).path()), str(disk("Users/anna/Pictures")));
}

TEST_F(PathForm, WritesNamesAsStoredAndFindsThemInEitherNormalisation)
{
    const QString decomposed = QString("Ete") + QChar(0x0301) + ".jpg";
    const QString composed = QString("Et") + QChar(0x00E9) + ".jpg";
    const FolderItem file(tree.file("Disk/Users/" + decomposed));
    const QString abs = AbsPath_f(file, true);
    // The written path keeps the accent as two characters, exactly as in the file's name; nothing
    // is normalised on the way out.
    EXPECT_EQ(str(abs), str("Disk:Users:" + decomposed));
    EXPECT_EQ(str(read(abs).path()), str(file.path()));
    // A name typed composed (or an older list's NFC text) still finds it.
    EXPECT_EQ(str(read("Disk:Users:" + composed).path()), str(file.path()));
}

TEST(PathFormText, NaffAndNrmStgEnc)
{
    const QString e = QString("e") + QChar(0x0301);
    const QString eAcute(QChar(0x00E9));
    // With the first flag true ":" becomes "/" and the second flag composes the accents. With the
    // first flag false "/" becomes ":" and the text stays decomposed even though the second flag
    // is set.
    EXPECT_EQ(Fncts::Naff("a:b" + e, true, true), "a/b" + eAcute);
    EXPECT_EQ(Fncts::Naff("a:b" + e, true, false), "a/b" + e);
    EXPECT_EQ(Fncts::Naff("a/b" + e, false, true), "a:b" + e);

    EXPECT_EQ(Fncts::NrmStgEnc(""), "");
    // Without a second argument the text is composed; 0 decomposes it.
    EXPECT_EQ(Fncts::NrmStgEnc(e), eAcute);
    EXPECT_EQ(Fncts::NrmStgEnc(eAcute, 0), e);
    const QString ligature(QChar(0xFB01));
    // The ligature is one character that only a compatibility form splits into two letters: 1 and
    // 3 do so, 2 leaves it whole, and 3 composes the accent as well.
    EXPECT_EQ(Fncts::NrmStgEnc(ligature, 1), "fi");
    EXPECT_EQ(Fncts::NrmStgEnc(ligature, 2), ligature);
    EXPECT_EQ(Fncts::NrmStgEnc(ligature + e, 3), "fi" + eAcute);
}

TEST(PathFormSystem, RealItemsRoundTripAndClimbToTheRoot)
{
    // No FakeVolumes stands in this test, so the volumes are those of the running system.
    TempTree tree;
    const FolderItem file(tree.file("sub folder/x:y.txt"));
    const FolderItem folder(tree.path("sub folder"));
    for (const FolderItem& item : {file, folder}) {
        const QString abs = AbsPath_f(item, true);
        EXPECT_EQ(str(GetFitemAbsPath(abs, false).path()), str(item.path())) << str(abs);
    }
    EXPECT_TRUE(AbsPath_f(folder, true).endsWith("sub folder:"));
    EXPECT_EQ(AbsPath_f(FolderItem("/"), true), Platform::kBootVolumeName + ":");
    EXPECT_EQ(str(Fncts::Volume_f(file).path()), "/");
    // The root is its own volume, so the climb must stop there and not look for a parent.
    EXPECT_EQ(str(Fncts::Volume_f(FolderItem("/")).path()), "/");
    // An item without a path raises the exception and does not give an empty text that could be
    // taken for a path.
    EXPECT_THROW(AbsPath_f(FolderItem(), true), NilObjectException);
    EXPECT_THROW(Fncts::Volume_f(FolderItem()), NilObjectException);
}
