/*
 * Checks the file helpers against real folders, links, pipes and modes in a temporary tree:
 * naming, telling folders from packages, following links, removing, revealing and opening. Two
 * results run against expectation and matter throughout: RemoveFileOrFolder returns true when
 * something went wrong, and a nil item makes some helpers throw while others return false or nil.
 * ArretUrg is shared by the whole program, so tests that raise it lower it again. Calls that would
 * reach the desktop go to RecordingViewer or TestDialogs instead.
 */
#include "shared/fncts_files.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/nil_object_exception.h"
#include "support/recording_viewer.h"
#include "support/temp_tree.h"
#include "support/test_dialogs.h"
#include "support/without_mode_bypass.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Fncts;

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// Sets the stop flag for one scope. On leaving, the flag goes to false and not back to its earlier
// value, so nesting two of these would end the outer request early.
class StopRequest {
public:
    explicit StopRequest(bool on) { ArretUrg = on; }
    ~StopRequest() { ArretUrg = false; }
};

} // namespace

TEST(Files, ExtensionOfNames)
{
    TempTree tree;
    tree.folder("My.Pictures");
    tree.folder("Tool.app");
    struct Case { QString name; bool folderNoExt; QString ext; };
    // Most of these names are never created, so the extension is taken from the name alone. Only
    // the part after the last dot counts, and a leading or a final dot gives none. With
    // folderNoExt set, a real folder such as My.Pictures has no extension, but a package such as
    // Tool.app keeps its own.
    const Case cases[] = {
        {"photo.JPG", true, ".JPG"}, {"archive.tar.gz", true, ".gz"}, {"README", true, ""},
        {"name.", true, ""},         {".profile", true, ""},          {"My.Pictures", true, ""},
        {"My.Pictures", false, ".Pictures"}, {"Tool.app", true, ".app"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(Extension_f(FolderItem(tree.path(c.name)), c.folderNoExt)), str(c.ext)) << str(c.name);
    EXPECT_THROW(Extension_f(FolderItem(), true), NilObjectException);
}

TEST(Files, FolderAndPackageTests)
{
    TempTree tree;
    struct Case { QString item; bool doss; bool bundle; };
    tree.folder("plain");
    tree.folder("Tool.app/Contents");
    tree.folder("Other.APP");
    tree.file("file.app");
    tree.link("toPlain", tree.path("plain"));
    // A package is a real folder ending in .app, in capitals or not, and then does not count as a
    // folder. A plain file with that ending is neither. The link to a folder is judged by what it
    // leads to, and a missing item is neither, without an exception.
    const Case cases[] = {
        {"plain", true, false},    {"Tool.app", false, true}, {"Other.APP", false, true},
        {"file.app", false, false}, {"toPlain", true, false},  {"missing", false, false},
    };
    for (const Case& c : cases) {
        const FolderItem item(tree.path(c.item));
        EXPECT_EQ(IsDoss_f(item), c.doss) << str(c.item);
        EXPECT_EQ(IsBundle_f(item), c.bundle) << str(c.item);
    }
    EXPECT_THROW(IsDoss_f(FolderItem()), NilObjectException);
    EXPECT_THROW(IsBundle_f(FolderItem()), NilObjectException);
}

TEST(Files, ExistenceTestAndFreshItemsThroughAliases)
{
    TempTree tree;
    const QString target = tree.file("target.txt");
    // The links cover one step, two steps, a missing target and a circle, which must end as a
    // failure instead of running on forever.
    tree.link("good", target);
    tree.link("chain", tree.path("good"));
    tree.link("dangling", tree.path("gone.txt"));
    tree.link("loopA", tree.path("loopB"));
    tree.link("loopB", tree.path("loopA"));
    // plain asks whether the entry itself is there, checked whether its target can be reached. A
    // dangling link therefore gives true and false, and its resolved item is nil. A missing name
    // that is no link still resolves to its own path.
    struct Case { QString item; bool plain; bool checked; QString resolved; };
    const Case cases[] = {
        {"target.txt", true, true, target},
        {"good", true, true, target},
        {"chain", true, true, target},
        {"dangling", true, false, ""},
        {"loopA", true, false, ""},
        {"missing", false, false, tree.path("missing")},
    };
    for (const Case& c : cases) {
        const FolderItem item(tree.path(c.item));
        EXPECT_EQ(PasNil_Existe_Alias(item, false), c.plain) << str(c.item);
        EXPECT_EQ(PasNil_Existe_Alias(item, true), c.checked) << str(c.item);
        EXPECT_EQ(str(GetItemMoT_f(item, true).path()), str(c.resolved)) << str(c.item);
        // Without resolving, the item comes back under its own path, even for broken links.
        EXPECT_EQ(str(GetItemMoT_f(item, false).path()), str(item.path())) << str(c.item);
    }
    EXPECT_FALSE(PasNil_Existe_Alias(FolderItem(), true));
    EXPECT_TRUE(GetItemMoT_f(FolderItem(), true).isNil());
    // The root has no parent folder to be looked up in, so it is tried separately.
    EXPECT_EQ(str(GetItemMoT_f(FolderItem("/"), true).path()), "/");
}

TEST(Files, RemovesATreeButNeverWhatItsLinksPointTo)
{
    TempTree tree;
    tree.file("outside/keep.txt");
    tree.file("outside/deep/keep2.txt");
    tree.file("victim/a.txt");
    tree.file("victim/.hidden");
    tree.file("victim/sub/b.txt");
    tree.file("victim/sub/subsub/c.txt");
    tree.file("victim/Tool.app/Contents/Info.plist");
    tree.link("victim/linkToOutside", tree.path("outside"));
    tree.link("victim/sub/linkToFile", tree.path("outside/keep.txt"));
    tree.link("victim/dangling", tree.path("nowhere"));
    // Taken before the removal and compared afterwards, to show that nothing behind the links was
    // touched.
    const QStringList outside = tree.listing("outside");

    // False means that nothing was left behind.
    EXPECT_FALSE(RemoveFileOrFolder(FolderItem(tree.path("victim")), false));
    EXPECT_FALSE(QFileInfo::exists(tree.path("victim")));
    EXPECT_EQ(tree.listing("outside"), outside);

    // A link handed in itself is removed as an entry too.
    tree.link("topLink", tree.path("outside"));
    EXPECT_FALSE(RemoveFileOrFolder(FolderItem(tree.path("topLink")), false));
    EXPECT_FALSE(FolderItem(tree.path("topLink")).exists());
    EXPECT_EQ(tree.listing("outside"), outside);

    tree.folder("empty");
    EXPECT_FALSE(RemoveFileOrFolder(FolderItem(tree.path("empty")), false));
    EXPECT_FALSE(QFileInfo::exists(tree.path("empty")));
    EXPECT_FALSE(RemoveFileOrFolder(FolderItem(tree.file("single.txt")), false));
    EXPECT_FALSE(QFileInfo::exists(tree.path("single.txt")));
    // A nil item counts as a failure to remove; it does not throw.
    EXPECT_TRUE(RemoveFileOrFolder(FolderItem(), false));
}

TEST(Files, RemovalObeysTheStopRequestOnlyWhenAsked)
{
    TempTree tree;
    const QString folder = tree.file("f/a.txt");
    {
        // The block limits the stop request to these calls and lowers the flag even when a check
        // fails.
        StopRequest stop(true);
        // With the flag honoured the call gives up before removing anything. The same call below
        // with false ignores the raised flag and finishes.
        EXPECT_TRUE(RemoveFileOrFolder(FolderItem(tree.path("f")), true));
        EXPECT_TRUE(QFileInfo::exists(folder));
        EXPECT_FALSE(RemoveFileOrFolder(FolderItem(tree.path("f")), false));
        EXPECT_FALSE(QFileInfo::exists(tree.path("f")));
    }
    EXPECT_TRUE(RemoveFileOrFolder(FolderItem(), true));
    // The flag was down before this call, so the failing removal raised it itself. Having no guard
    // object here, the test must lower it by hand.
    EXPECT_TRUE(ArretUrg);
    ArretUrg = false;
}

// Run as an ordinary user meets the modes, also where the tests run as root.
TEST(Files, RemovalReportsWhatItCouldNotRemove)
{
    TempTree tree;
    tree.file("t/locked/stays.txt");
    tree.file("t/a.txt");
    tree.file("t/unreadable/hidden.txt");
    tree.file("t/z.txt");
    // Readable but not writable: the content can be listed, but the file inside cannot be removed.
    QFile::setPermissions(tree.path("t/locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Writable but not readable: the folder cannot be listed, so the removal cannot know what is
    // in it.
    QFile::setPermissions(tree.path("t/unreadable"), QFileDevice::WriteOwner);

    // The outcome is kept so that the modes can be put back before the test is skipped.
    const bool ran = withoutModeBypass([&] {
        EXPECT_TRUE(RemoveFileOrFolder(FolderItem(tree.path("t")), false));
        // The removal failed, but as it was not asked to heed the stop request it must leave the
        // flag alone.
        EXPECT_FALSE(ArretUrg);
        // Both a.txt and z.txt are gone, so one failure does not end the removal of the rest.
        // hidden.txt is absent only because its folder cannot be listed at this point.
        EXPECT_EQ(tree.listing("t"), QStringList({"locked/", "locked/stays.txt", "unreadable/"}));

        // Honouring the stop request, the folder that cannot be listed raises it.
        EXPECT_TRUE(RemoveFileOrFolder(FolderItem(tree.path("t/unreadable")), true));
        EXPECT_TRUE(ArretUrg);
        ArretUrg = false;
    });
    // Without these rights back, the temporary tree could not be cleared away by an ordinary user.
    QFile::setPermissions(tree.path("t/locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(tree.path("t/unreadable"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!ran)
        GTEST_SKIP() << "this thread cannot drop the capabilities that pass over file modes";
}

TEST(Files, RevealShowsTheItemOrOpensItsFolder)
{
    TempTree tree;
    // The name holds characters with a meaning in URLs or in a shell. A hash sign left as it is
    // would cut the path short, so the URL has to be built from the path and not by joining text.
    const QString odd = tree.file("we#ird name; $(x).txt");
    RecordingViewer viewer;
    RevealEltFinder(FolderItem(odd));
    ASSERT_EQ(viewer.shown.size(), 1);
    EXPECT_EQ(viewer.shown[0].scheme(), "file");
    EXPECT_EQ(str(viewer.shown[0].toLocalFile()), str(odd));
    EXPECT_TRUE(viewer.opened.isEmpty());
    // Plays the case where no file manager can show the item: only then is its folder opened
    // instead.
    viewer.onFailure();
    EXPECT_EQ(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(tree.path())});

    viewer.opened.clear();
    // The root has no folder around it to be shown in, so it is opened directly; the count of
    // shown items stays at 1.
    RevealEltFinder(FolderItem("/"));
    EXPECT_EQ(viewer.opened, QList<QUrl>{QUrl::fromLocalFile("/")});
    EXPECT_EQ(viewer.shown.size(), 1);
    EXPECT_THROW(RevealEltFinder(FolderItem()), NilObjectException);
}

TEST(Files, OnlyARegularFileOpensAndAnythingElseIsNamedWithoutWaiting)
{
    TempTree tree;
    const QString fifo = tree.path("pipe.jpg");
    // A plain open of a pipe for reading waits until someone writes to it. Nobody does here, so an
    // opening that waits would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    tree.folder("folder.png");
    QFile::link(fifo, tree.path("link.png"));
    const struct {
        QString path;
        QString why;
    } refused[] = {
        {fifo, Localisation::Txt_EstTube()},
        {tree.path("link.png"), Localisation::Txt_EstTube()}, // the link is followed to what it names
        {tree.path("folder.png"), Localisation::Txt_EstDossier()},
        {QStringLiteral("/dev/zero"), Localisation::Txt_EstPeriph()},
        {tree.path("missing.png"), QString::fromLocal8Bit(std::strerror(ENOENT))},
    };
    for (const auto& [path, why] : refused) {
        QFile file;
        Platform::NotOpened notOpened;
        EXPECT_FALSE(Platform::openRegularFile(file, path, &notOpened)) << str(path);
        EXPECT_FALSE(file.isOpen()) << str(path);
        // The reason must be exact: pipe, folder and device have their own translated texts, a
        // missing file gets the system's message.
        EXPECT_EQ(notOpenedText(notOpened), why) << str(path);
    }
    QFile file;
    // The counterpart to the refusals: an ordinary file opens and can be read through the same
    // QFile.
    ASSERT_TRUE(Platform::openRegularFile(file, tree.file("real.txt", "words")));
    EXPECT_EQ(file.readAll(), "words") << "read as a blocking file";
}

TEST(Files, AnAddressNothingOpensIsToldToTheUser)
{
    TestDialogs& dialogs = TestDialogs::current();
    // Starts from an empty record, because the counts below take in everything recorded so far.
    dialogs.clear();
    RecordingViewer viewer;
    OpenUrl(QUrl("https://example.org/aide"));
    EXPECT_TRUE(dialogs.messageRequests.isEmpty()) << "opened: nothing to say";

    // From here on the viewer reports failure, as on a system where nothing handles the address.
    viewer.opens = false;
    OpenUrl(QUrl::fromLocalFile("/tmp/galerie/index.html"));
    ASSERT_EQ(dialogs.messageRequests.size(), 1);
    // The user gets the path that failed and, in the explanation, the package that provides the
    // opening tool.
    EXPECT_TRUE(dialogs.messageRequests[0].message.contains("/tmp/galerie/index.html"));
    EXPECT_TRUE(dialogs.messageRequests[0].explanation.contains("xdg-utils"));
    // The failed attempt is recorded too, so both calls did reach the viewer.
    EXPECT_EQ(viewer.opened.size(), 2);
    dialogs.clear();
}
