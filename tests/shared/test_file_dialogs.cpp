/*
 * Checks the save, open and folder dialogs up to the point where a real window would appear.
 * TestDialogs stands in for that window: it records each FileRequest and hands back scripted
 * items, or nil when none is scripted. The first test covers how the starting folder and proposed
 * name are worked out, the others how the three calls fill in their requests, handle DrapMenu and
 * ask again after an unsuitable choice.
 */
#include "shared/file_types.h"
#include "shared/fncts_file_dialogs.h"
#include "shared/fncts_state.h"
#include "support/temp_tree.h"
#include "support/test_dialogs.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

} // namespace

TEST(FileDialogs, InitialFolderAndSuggestedName)
{
    TempTree t;
    t.folder("Pics/Viewer.app");
    t.file("Pics/photo.png");
    t.file("Pics/README");
    // The first two fields go in, the last two are expected out. A name given by the caller wins
    // and keeps its extension; a name taken from the initial item loses it, so photo.png becomes
    // photo.
    struct Case { QString initial; QString suggested; QString folder; QString name; };
    const Case cases[] = {
        {"", "", documents(), ""},
        {t.path("Pics"), "", t.path("Pics"), ""},                   // a folder opens in itself
        {t.path("Pics/photo.png"), "", t.path("Pics"), "photo"},     // a file in its folder
        {t.path("Pics/README"), "", t.path("Pics"), "README"},       // no extension: whole name
        {t.path("Pics/Viewer.app"), "", t.path("Pics"), "Viewer"},   // a package is not a folder
        {t.path("Pics/gone.jpg"), "", t.path("Pics"), "gone"},       // missing item: its parent
        {t.path("Pics/photo.png"), "given.tif", t.path("Pics"), "given.tif"},
        {"", "given", documents(), "given"},
    };
    for (const Case& c : cases) {
        // An empty string in the table stands for a nil item, for which the documents folder is
        // used.
        const FolderItem initial = c.initial.isEmpty() ? FolderItem() : FolderItem(c.initial);
        EXPECT_EQ(Fncts::dialogInitialFolder(initial).path(), c.folder) << c.initial.toStdString();
        EXPECT_EQ(Fncts::dialogSuggestedName(initial, c.suggested), c.name) << c.initial.toStdString();
    }
}

TEST(FileDialogs, EachDialogAsksTheSeamAndRestoresTheFlag)
{
    // The types have to be built before Filter() and Images() are used below.
    FileTypes::Build();
    TempTree t;
    const QString photo = t.file("photo.png");
    auto& dialogs = TestDialogs::current();
    for (const bool flagBefore : {true, false}) {
        Fncts::DrapMenu = flagBefore;
        // Starts true so that the check after the three calls fails if no dialog was ever shown.
        bool flagWhileShown = true;
        dialogs.whileShown = [&] { flagWhileShown = Fncts::DrapMenu; };

        // No file answers are scripted, so each of the three calls ends like a cancelled dialog
        // and returns nil.
        EXPECT_TRUE(Fncts::MyDialogSave(FolderItem(photo), "Save in:", "", "", nullptr, true).isNil());
        EXPECT_TRUE(Fncts::MyDialogLoad(FolderItem(), "Pick:", FileTypes::Filter({FileTypes::Images()}),
                                        nullptr, true).isNil());
        EXPECT_TRUE(Fncts::MyDialogFolder(FolderItem(t.path()), "Folder:", nullptr, true).isNil());

        EXPECT_FALSE(flagWhileShown);
        EXPECT_EQ(Fncts::DrapMenu, flagBefore);
    }
    Fncts::DrapMenu = false;
    // Two rounds of three dialogs. The requests pile up in call order, so entries 0 to 2 are the
    // save, load and folder dialogs of the first round.
    ASSERT_EQ(dialogs.fileRequests.size(), 6);
    const FileRequest& save = dialogs.fileRequests[0];
    EXPECT_EQ(save.kind, FileDialogKind::Save);
    EXPECT_EQ(save.suggestedName, "photo");
    EXPECT_EQ(save.initialFolder.path(), t.path());
    EXPECT_FALSE(save.sheet); // no parent: application-modal
    const FileRequest& load = dialogs.fileRequests[1];
    EXPECT_EQ(load.kind, FileDialogKind::Open);
    EXPECT_EQ(load.prompt, "Pick:");
    // The filter was passed in as type names; the request must already carry the file patterns
    // made from them.
    EXPECT_TRUE(load.filter.contains("*.png")) << load.filter.toStdString();
    EXPECT_EQ(dialogs.fileRequests[2].kind, FileDialogKind::Folder);
}

TEST(FileDialogs, AFileTheFilterDoesNotTakeIsRefusedAndTheDialogComesBack)
{
    FileTypes::Build();
    TempTree t;
    const QString notes = t.file("notes.txt");
    const QString tool = t.file("tool");
    // Without the execute bit this file, which has no extension, would not pass the filter for
    // applications either.
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto& dialogs = TestDialogs::current();
    // Handed out in order: the text file at the first showing, the executable at the second.
    dialogs.fileAnswers = {FolderItem(notes), FolderItem(tool)};

    const FolderItem chosen = Fncts::MyDialogLoad(FolderItem(), "App:", FileTypes::Filter({FileTypes::QueApp()}),
                                                  nullptr, false);
    EXPECT_EQ(chosen.path(), tool);
    ASSERT_EQ(dialogs.fileRequests.size(), 2);
    // The call started from a nil item, so this folder can only come from the refused file: the
    // dialog reopens where the user was.
    EXPECT_EQ(dialogs.fileRequests[1].initialFolder.path(), t.path());
}
