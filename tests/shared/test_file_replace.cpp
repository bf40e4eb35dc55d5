/*
 * Checks that a file is replaced whole or not at all. Each test passes replaceFile a target and a
 * writer callback, then compares the result code, the target's content and a listing of the
 * folder, where a temporary left behind would show up. Besides plain success it covers writers
 * that fail or throw, targets that are folders or links, and a missing parent folder. The last
 * test kills a separate process in the middle of a write to see that the next write clears up
 * after it.
 */
#include "shared/file_replace.h"
#include "support/temp_tree.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <unistd.h>

using namespace Fncts;

namespace {

// The marker text keeps a file that cannot be opened from passing for an empty one.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The data is captured by value, so the writer stays valid after the argument is gone. A short
// write counts as failure.
ContentWriter bytes(const QByteArray& data)
{
    return [data](QIODevice& out) { return out.write(data) == data.size(); };
}

} // namespace

TEST(FileReplace, CreatesAndReplacesLeavingNoTemporary)
{
    TempTree tree;
    const QString target = tree.path("pic.png");
    ASSERT_TRUE(replaceFile(target, bytes("first")).ok());
    EXPECT_EQ(contentOf(target), "first");
    // QFile::permissions reports the current user's rights as well as the owner's, so both pairs
    // are needed for the comparison below to match.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QFile::setPermissions(target, ownerOnly);
    ASSERT_TRUE(replaceFile(target, bytes("second")).ok());
    EXPECT_EQ(contentOf(target), "second");
    EXPECT_EQ(QFile::permissions(target), ownerOnly) << "permissions kept";
    EXPECT_EQ(tree.listing(), QStringList{"pic.png"});
}

// A write that dies half-way, by a failure or an exception, leaves the old
// file as it was and no temporary beside it.
TEST(FileReplace, FailedWriteKeepsTheOldFile)
{
    TempTree tree;
    const QString target = tree.file("list.txt", "old content");
    // Writes a good amount before failing, so that there is partial output which must not reach
    // the target.
    const ContentWriter halfThenFail = [](QIODevice& out) {
        out.write(QByteArray(100000, 'n'));
        return false;
    };
    const ContentWriter halfThenThrow = [](QIODevice& out) -> bool {
        out.write(QByteArray(100000, 'n'));
        // There is no try block around the call below: replaceFile has to catch this itself and
        // report it as WriteFailed, like the writer that returns false.
        throw std::bad_alloc();
    };
    for (const ContentWriter& w : {halfThenFail, halfThenThrow}) {
        const ReplaceResult r = replaceFile(target, w);
        EXPECT_EQ(r.fault, ReplaceFault::WriteFailed);
        EXPECT_TRUE(r.detail.contains("list.txt")) << r.detail.toStdString();
        EXPECT_EQ(contentOf(target), "old content");
        EXPECT_EQ(tree.listing(), QStringList{"list.txt"});
    }
}

TEST(FileReplace, FolderTargetIsRefusedAndKept)
{
    TempTree tree;
    tree.file("shot.png/inside.txt", "keep me");
    const QString linkToFolder = tree.link("linked.png", tree.path("shot.png"));
    // A link to a folder is refused like the folder itself, unlike a link to a file, which is
    // replaced.
    for (const QString& target : {tree.path("shot.png"), linkToFolder}) {
        EXPECT_EQ(replaceFile(target, bytes("x")).fault, ReplaceFault::TargetIsFolder) << target.toStdString();
    }
    EXPECT_EQ(contentOf(tree.path("shot.png/inside.txt")), "keep me");
    EXPECT_TRUE(QFileInfo(linkToFolder).isSymLink());
    EXPECT_EQ(tree.listing(), (QStringList{"linked.png", "shot.png/", "shot.png/inside.txt"}));
}

// An alias at the target is replaced as an entry: what it led to stays whole.
TEST(FileReplace, AliasAtTargetIsReplacedNotWrittenThrough)
{
    TempTree tree;
    const QString real = tree.file("real.png", "original");
    const QString alias = tree.link("alias.png", real);
    ASSERT_TRUE(replaceFile(alias, bytes("new")).ok());
    EXPECT_FALSE(QFileInfo(alias).isSymLink());
    EXPECT_EQ(contentOf(alias), "new");
    EXPECT_EQ(contentOf(real), "original");
}

TEST(FileReplace, MissingFolderCannotCreate)
{
    TempTree tree;
    // The parent folder is not created on the way; the call fails and says why in detail.
    const ReplaceResult r = replaceFile(tree.path("gone/pic.png"), bytes("x"));
    EXPECT_EQ(r.fault, ReplaceFault::CannotCreate);
    EXPECT_FALSE(r.detail.isEmpty());
}

TEST(FileReplace, AKilledWritersTemporaryGoesAtTheNextWriteIntoItsFolderAndNothingElse)
{
    TempTree tree;
    QProcess writer;
    // A helper program next to the test binary writes to big.png and stays in the middle of it.
    // Its first output is the sign that the temporary can be looked for.
    writer.start(QCoreApplication::applicationDirPath() + "/lumarind_test_hang_in_replace", {tree.path("big.png")});
    ASSERT_TRUE(writer.waitForReadyRead(10000));
    const QStringList during = tree.listing();
    // The one entry is the temporary; big.png must not appear before the write is complete.
    ASSERT_EQ(during.size(), 1);
    // The writer's process id is part of the name, which lets a later write tell whose temporary
    // it is. SIGKILL then gives the writer no chance to remove it.
    EXPECT_TRUE(during[0].startsWith(QString(".lumarind-%1-").arg(writer.processId()))) << during[0].toStdString();
    ::kill(pid_t(writer.processId()), SIGKILL);
    // Waiting also collects the finished child, so its process id no longer counts as running when
    // the next write looks.
    ASSERT_TRUE(writer.waitForFinished(5000));

    // What stays: a temporary of a process that runs, a link in that form,
    // the older form without a process id, and any other name.
    const QString dead = QString::number(writer.processId());
    const QStringList kept = {QString(".lumarind-%1-0123456789abcdef.tmp").arg(::getpid()),
                              ".lumarind-" + dead + "-fedcba9876543210.tmp", ".lumarind-0123456789abcdef.tmp",
                              "holiday.tmp", "target"};
    tree.file(kept[0]);
    // Also creates the file target, which is why that name is in the list of what stays.
    tree.link(kept[1], tree.file("target"));
    tree.file(kept[2]);
    tree.file(kept[3]);
    // An ordinary write into the same folder sets off the clearing. The killed writer's temporary
    // is not in the expected list, so it has to be gone.
    ASSERT_TRUE(replaceFile(tree.path("notes.txt"), bytes("x")).ok());
    QStringList expected = kept + QStringList{"notes.txt"};
    expected.sort();
    EXPECT_EQ(tree.listing(), expected);
}
