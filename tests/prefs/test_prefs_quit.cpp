// The quit writes the preferences once, after the key viewer has closed, and
// only when the quit goes ahead.
#include "mainwin/quit_fixture.h"

#include "app/menu_bar.h"
#include "info/win_key.h"
#include "prefs/settings_snapshot.h"
#include "support/fake_system.h"
#include "support/temp_tree.h"

#include <QAction>
#include <QFile>

namespace {

class PrefsQuitTest : public QuitFixture {
protected:
    void SetUp() override
    {
        QuitFixture::SetUp();
        Fncts::DossierPref = FolderItem(tree.path());
    }
    void TearDown() override
    {
        settings.restore();
        QuitFixture::TearDown();
    }
    static void quit()
    {
        MenuBar1::instance().lookup(QStringLiteral("FichierQuitter"))->trigger();
        letTimersRun();
    }
    QByteArray prefs() const
    {
        QFile f(tree.path("Lumarind Prefs.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    Settings settings;
    TempTree tree;
    FakeSystem sys{1000, 1};
};

} // namespace

TEST_F(PrefsQuitTest, AQuitWritesTheFileAfterTheKeyViewerHasClosed)
{
    WinMain::instance().show();
    app().WinKeyC = {-1, -1};
    WinKey::instance().show();
    quit();
    EXPECT_EQ(exitCodes, QList<int>({0}));
    const QByteArray written = prefs();
    EXPECT_EQ(written.count('\n'), 40);
    EXPECT_TRUE(written.contains("\nFenetr Key Aff :@: True\n"));
    EXPECT_FALSE(written.contains("\nFenetre WinKey :@: -1,-1\n")) << "the viewer's place was stored first";
}

TEST_F(PrefsQuitTest, ARefusedQuitWritesNothing)
{
    Fncts::DrapMenu = false; // busy: the quit is refused
    quit();
    EXPECT_TRUE(exitCodes.isEmpty());
    EXPECT_TRUE(tree.listing().isEmpty());
}
