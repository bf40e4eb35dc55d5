// The gallery window's controls follow the UI-free flag, the template type
// and the running generation.
#include "gallery_fixture.h"
#include "shared/localisation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// The controls the flag switches, the grid fields and the Generate button aside.
QList<QWidget*> flagControls()
{
    // The list is built anew from the window's members on each call; a control that should follow
    // the flag has to be added here to be checked in both tests below.
    WinGalr& g = WinGalr::instance();
    return {g.ListBoxFimg,     g.PushButtPressPapList, g.PushButtSauvAlb,    g.PushButtAddPressPap,
            g.PushButtAddAlb,  g.PushButtAddDoss,      g.PushButtAddFich,    g.PushButtDelElt,
            g.PushButtDelList, g.PopMenuTheme,         g.TxtFieldTitreGal,   g.TxtFieldThbW,
            g.TxtFieldThbH,    g.TxtFieldPctW,         g.TxtFieldPctH,       g.CheckBoxCdrVariabl,
            g.PopMenuDpiThb,   g.PopMenuDpiPct,        g.PopMenuFmNomThb,    g.PopMenuFmNomPct,
            g.PopMenuFmNomFich, g.CheckBoxImgOrg,      g.PopMenuDate,        g.CheckBoxOuvNav,
            g.CheckBoxUpdtGal};
}

} // namespace

using GalleryEnablingTest = GalleryFixture;

TEST_F(GalleryEnablingTest, TheFlagDownDisablesEveryListedControlButTheFolderName)
{
    WinGalr& g = galr();
    // With a grid type the flag is the only reason left for the grid fields to be off. The test
    // does not lower the flag itself but relies on the state the fixture leaves.
    g.TxtGtypGal = "GridG";
    app().EnableMenuBoutons();
    // 25 controls in the list, plus the two grid fields and the Generate button, make 28. The
    // total has to change with the list.
    EXPECT_EQ(flagControls().size() + 3, 28u);
    for (QWidget* w : flagControls())
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(g.TxtFieldGrR->isEnabled());
    EXPECT_FALSE(g.TxtFieldGrC->isEnabled());
    EXPECT_FALSE(g.PushButtGenerGal->isEnabled());
    EXPECT_EQ(g.PushButtGenerGal->text(), Localisation::Btn_GenerGal());
    // The folder-name field is outside the flag's reach and stays usable.
    EXPECT_TRUE(g.TxtFieldDossGal->isEnabled());
}

TEST_F(GalleryEnablingTest, TheFlagUpEnablesThemAndTheGridFieldsOnlyForGridTemplates)
{
    WinGalr& g = galr();
    Fncts::DrapMenu = true;
    struct Case {
        const char* type;
        bool grid;
    };
    // Letter case does not matter for a grid type, and "#" counts as one. An empty type counts as
    // no grid but leaves the other controls enabled.
    for (const Case c : {Case{"GridG", true}, Case{"gridg", true}, Case{"#", true}, Case{"ListV", false},
                         Case{"ListH", false}, Case{"", false}}) {
        g.TxtGtypGal = c.type;
        app().EnableMenuBoutons();
        for (QWidget* w : flagControls())
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(g.TxtFieldGrR->isEnabled(), c.grid) << c.type;
        EXPECT_EQ(g.TxtFieldGrC->isEnabled(), c.grid) << c.type;
        EXPECT_TRUE(g.PushButtGenerGal->isEnabled());
        EXPECT_EQ(g.PushButtGenerGal->text(), Localisation::Btn_GenerGal());
    }
}

TEST_F(GalleryEnablingTest, WhileAGenerationRunsTheGenerateButtonSaysStopAndKeepsItsState)
{
    WinGalr& g = galr();
    Fncts::DrapMenu = true;
    // Leaves the Generate button enabled before the run starts; that is the state which must
    // survive the lowered flag.
    app().EnableMenuBoutons();
    App::instance().GalEnCours = true;
    Fncts::DrapMenu = false;
    app().EnableMenuBoutons();
    EXPECT_EQ(g.PushButtGenerGal->text(), Localisation::Btn_Arreter());
    EXPECT_TRUE(g.PushButtGenerGal->isEnabled()); // still there to stop the run
    EXPECT_FALSE(g.PushButtAddFich->isEnabled());

    // The opposite direction: disabled by hand, the button must stay so even though the flag goes
    // up, because a generation is still running.
    g.PushButtGenerGal->setEnabled(false);
    Fncts::DrapMenu = true;
    app().EnableMenuBoutons();
    EXPECT_EQ(g.PushButtGenerGal->text(), Localisation::Btn_Arreter());
    EXPECT_FALSE(g.PushButtGenerGal->isEnabled());

    // Once the run is over the button follows the flag again, and both its text and its state are
    // put right.
    App::instance().GalEnCours = false;
    app().EnableMenuBoutons();
    EXPECT_EQ(g.PushButtGenerGal->text(), Localisation::Btn_GenerGal());
    EXPECT_TRUE(g.PushButtGenerGal->isEnabled());
}
