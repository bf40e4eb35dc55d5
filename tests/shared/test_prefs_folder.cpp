/*
 * Runs DefDossAppDataPref on temporary folder trees and compares the full listing afterwards, so a
 * leftover or a lost file shows as well as a missing one. The environment variables steer the
 * search and must be set before the call. The result is left in the global DossierPref, which is
 * nil after a failure, and the fixture's fake system and dialogs record beeps and messages.
 */
#include "shared/fncts_prefs_folder.h"
#include "shared/fncts_state.h"
#include "support/env_var.h"
#include "support/fake_system.h"
#include "support/temp_tree.h"
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// A fake home: the data folder is "data", the configuration folder "config".
class PrefsFolder : public ::testing::Test {
protected:
    // Just the home folder is created here; the data and configuration folders are merely named,
    // so each test decides whether they exist.
    PrefsFolder()
        : home("HOME", tree.folder("home")), data("XDG_DATA_HOME", tree.path("data")),
          config("XDG_CONFIG_HOME", tree.path("config"))
    {
        // The folder is a global, so it is cleared before and after each test to keep one test's
        // result from passing for another's.
        Fncts::DossierPref = FolderItem();
    }
    ~PrefsFolder() override { Fncts::DossierPref = FolderItem(); }

    void expectNoAlarm()
    {
        EXPECT_TRUE(sys.beeps.isEmpty());
        EXPECT_TRUE(TestDialogs::current().messages.isEmpty());
    }

    // Must stay ahead of the variables: members are initialised in the order of declaration, and
    // their values are paths in this tree.
    TempTree tree;
    EnvVar home, data, config;
    FakeSystem sys{1000, 1};
};

// The final slash marks a folder in the listings. Where a plain path is needed, chopped(1) takes
// it off.
const QString Prefs = "data/fr.Brenvik.Lumarind Datas/";

} // namespace

TEST_F(PrefsFolder, FindsMovesOrCreatesTheFolder)
{
    struct Case { const char* what; QStringList before; QStringList after; };
    // An existing folder wins and older data stays put. Otherwise the older folder is moved and
    // renamed, and failing that the older file is moved into a new folder. With both older ones
    // present, the folder moves and the file beside it remains in "config/".
    const Case cases[] = {
        {"nothing anywhere", {"data/", "config/"}, {"config/", "data/", Prefs}},
        {"the folder present, older data too",
         {Prefs + "Lumarind Prefs.txt", "config/Lumarind/ModelGallery/", "config/Lumarind Prefs.txt"},
         {"config/", "config/Lumarind Prefs.txt", "config/Lumarind/", "config/Lumarind/ModelGallery/", "data/",
          Prefs, Prefs + "Lumarind Prefs.txt"}},
        {"only the older folder", {"config/Lumarind/Lumarind Prefs.txt", "config/Lumarind/ModelGallery/"},
         {"config/", "data/", Prefs, Prefs + "Lumarind Prefs.txt", Prefs + "ModelGallery/"}},
        {"older folder and older file", {"config/Lumarind/ModelGallery/", "config/Lumarind Prefs.txt"},
         {"config/", "config/Lumarind Prefs.txt", "data/", Prefs, Prefs + "ModelGallery/"}},
        {"only the older file", {"data/", "config/Lumarind Prefs.txt"},
         {"config/", "data/", Prefs, Prefs + "Lumarind Prefs.txt"}},
        {"no configuration folder", {"data/"}, {"data/", Prefs}},
        // A fresh account may lack the data folder: it is made.
        {"no data folder", {}, {"data/", Prefs}},
    };
    for (const Case& c : cases) {
        TempTree t;
        // These take the place of the fixture's variables for one round, so no case sees what the
        // one before it left.
        EnvVar d("XDG_DATA_HOME", t.path("data")), cf("XDG_CONFIG_HOME", t.path("config"));
        for (const QString& e : c.before)
            e.endsWith('/') ? t.folder(e) : t.file(e);
        EXPECT_TRUE(Fncts::DefDossAppDataPref()) << c.what;
        EXPECT_EQ(Fncts::DossierPref.path(), t.path(Prefs.chopped(1))) << c.what;
        EXPECT_EQ(t.listing(), c.after) << c.what;
    }
    expectNoAlarm();
}

TEST_F(PrefsFolder, RefusesAFileInPlaceOfTheFolder)
{
    tree.file(Prefs.chopped(1), "not a folder");
    // An older folder is there to be moved, yet it must stay where it is when the destination is
    // taken by a file.
    tree.folder("config/Lumarind");
    EXPECT_FALSE(Fncts::DefDossAppDataPref());
    EXPECT_TRUE(Fncts::DossierPref.isNil());
    EXPECT_EQ(tree.listing(), QStringList({"config/", "config/Lumarind/", "data/", Prefs.chopped(1), "home/"}));
    expectNoAlarm();
}

TEST_F(PrefsFolder, FailsQuietlyWithoutADataFolderAndKeepsWhereAndWhy)
{
    const auto why = [](const QString& path, int err) { return path + " : " + QString::fromLocal8Bit(std::strerror(err)); };
    tree.file("blocker");
    struct Case { QString dataHome; QString failure; };
    // The failure names the first folder on the way that could not be made, not the full path
    // asked for: "blocker/data" is reported as "blocker", with the system's text for the error.
    const Case cases[] = {
        {tree.path("blocker"), why(tree.path("blocker"), ENOTDIR)},          // a file as the data folder
        {tree.path("blocker/data"), why(tree.path("blocker"), ENOTDIR)},     // a file on its way
        {"/proc/lumarind/data", why("/proc/lumarind", ENOENT)},              // where nothing can be made
    };
    for (const Case& c : cases) {
        EnvVar d("XDG_DATA_HOME", c.dataHome);
        EXPECT_FALSE(Fncts::DefDossAppDataPref()) << c.dataHome.toStdString();
        EXPECT_TRUE(Fncts::DossierPref.isNil());
        EXPECT_EQ(Fncts::prefsFolderFailure(), c.failure);
    }
    expectNoAlarm();
}

TEST_F(PrefsFolder, AFailedMoveBeepsAndTellsAndChangesNothing)
{
    tree.file("config/Lumarind/Lumarind Prefs.txt");
    // A folder of the older name, with a file in it, already stands in the data folder, and this
    // makes the move fail.
    tree.file("data/Lumarind/other.txt");
    const QStringList before = tree.listing();
    EXPECT_FALSE(Fncts::DefDossAppDataPref());
    EXPECT_EQ(sys.beeps.size(), 3);
    EXPECT_EQ(TestDialogs::current().messages,
              QStringList{"Error ! Please contact the authors.\n"
                          "DefDossAppDataPref, problem while creating Preferences folder!"});
    // Both the older preferences and the folder in the way must come through the failed move
    // intact.
    EXPECT_EQ(tree.listing(), before);
}

TEST_F(PrefsFolder, LinkedOlderDataStaysWhereItIs)
{
    // Links at the older places lead to the user's own files, not ours.
    struct Case { const char* what; const char* linkName; const char* target; };
    const Case cases[] = {
        {"older folder linked to Documents", "config/Lumarind", "home/Documents"},
        {"older file linked to a document", "config/Lumarind Prefs.txt", "home/Documents/letter.txt"},
    };
    for (const Case& c : cases) {
        TempTree t;
        EnvVar h("HOME", t.folder("home")), d("XDG_DATA_HOME", t.path("data")), cf("XDG_CONFIG_HOME", t.path("config"));
        t.file("home/Documents/letter.txt");
        t.link(c.linkName, t.path(c.target));
        EXPECT_TRUE(Fncts::DefDossAppDataPref()) << c.what;
        // The link remains, its target is unchanged and a new empty folder is made. Had the link
        // been moved, the preferences would be written among the user's documents.
        EXPECT_EQ(t.listing(), QStringList({"config/", c.linkName, "data/", Prefs, "home/", "home/Documents/",
                                            "home/Documents/letter.txt"}))
            << c.what;
    }
    expectNoAlarm();
}

TEST_F(PrefsFolder, RelativeBaseFoldersAreIgnored)
{
    // The XDG rules ignore relative values: the defaults under the home
    // folder hold, whatever folder the program was started in.
    const QString started = QDir::currentPath();
    // The current folder is a known empty one, so a relative value taken literally would create
    // "reldata" here and show in the listing below.
    QDir::setCurrent(tree.folder("started"));
    {
        EnvVar d("XDG_DATA_HOME", "reldata"), cf("XDG_CONFIG_HOME", "relconfig");
        tree.file("home/.config/Lumarind Prefs.txt");
        EXPECT_TRUE(Fncts::DefDossAppDataPref());
    }
    // Put back before the checks, since the current folder belongs to the whole process and this
    // one is part of a temporary tree.
    QDir::setCurrent(started);
    EXPECT_EQ(Fncts::DossierPref.path(), tree.path("home/.local/share/fr.Brenvik.Lumarind Datas"));
    EXPECT_EQ(tree.listing("started"), QStringList());
    // The older file lay in "home/.config", so finding it here shows that the default
    // configuration folder was searched as well.
    EXPECT_TRUE(QFileInfo::exists(Fncts::DossierPref.child("Lumarind Prefs.txt").path()));
}
