// The template popup: its rows, and its commands (show in the file manager,
// copy, delete, refresh) with what each leaves selected and loaded.
#include "gallery/templates/gallery_pictures.h"
#include "gallery/templates/template_folders.h"
#include "gallery/templates/template_text.h"
#include "gallery/templates/template_tags.h"
#include "shared/resources.h"
#include "template_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWheelEvent>
#include <QFile>
#include <QUrl>

namespace {

const QStringList kBuiltIns{":Gallery Template GridG:", ":Gallery Template ListV:", ":Gallery Template ListH:"};

// The five rows that end the popup, after the templates: an empty one, then open, copy, delete and
// refresh. The tests call them counted from the end, so command(0) is refresh, command(1) delete,
// command(2) copy and command(3) open.
QStringList commands()
{
    using namespace Localisation;
    return {"", Btn_OuvDsFind(), Btn_CopiModelGal(), Btn_SuppModelGal(), Btn_Refresh()};
}

// A file that can't be opened gives an empty array, so a missing file shows up as a failed
// comparison of its content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A horizontal list without row and column counts, which its type fixes anyway. Tests recognise a
// finished load by the type ListH, which differs from that of the built-in grid they fall back to.
const QByteArray kIndex = "{Bvk-Soft:GalType}=ListH {Bvk-Soft:DefThumbWidth}=100 {Bvk-Soft:DefThumbHeight}=100 "
                          "{Bvk-Soft:DefThumbDpi@}=@1x {Bvk-Soft:DefFormThumbName}=FileNameAsIs\n";
const QByteArray kMedia = "{Bvk-Soft:DefPictWidth}=500 {Bvk-Soft:DefPictHeight}=500 {Bvk-Soft:DefPictDpi@}=@1x "
                          "{Bvk-Soft:DefFormPictName}=FileNameAsIs {Bvk-Soft:DefFormFichName}=FileNameAsIs\n";

} // namespace

class TemplatePopupTest : public TemplateFixture {
protected:
    // Writes the two files a template needs to load without a problem sheet. The popup isn't told:
    // a test has to rebuild, load or refresh before the row appears.
    void userTemplate(const QString& name) const { makeTemplate(name, {{"index.html", kIndex}, {"media.html", kMedia}}); }
    // A template row, not a command's, is selected and names the template.
    void expectSettledOn(const QString& name) const
    {
        const int row = popup()->currentIndex();
        EXPECT_GE(row, 0);
        EXPECT_LE(row, popup()->count() - 5);
        // The popup's text and DerTheme are checked together, because the commands work on
        // DerTheme while the user sees the row. If they parted, a command would act on another
        // template than the one shown.
        EXPECT_EQ(popup()->itemText(row), name);
        EXPECT_EQ(galr().DerTheme, name);
    }
};

TEST_F(TemplatePopupTest, WithoutUserTemplatesThePopupHoldsEightRows)
{
    // Three built-in templates and five command rows make eight. An existing but empty templates
    // folder gives the same as no folder.
    EXPECT_EQ(rows(), kBuiltIns + commands());
    tree.folder("ModelGallery");
    rebuild(QString());
    EXPECT_EQ(rows(), kBuiltIns + commands());
    // Rebuilt while the initialised flag is up: an inconsistency, rebuilt all the same.
    EXPECT_EQ(galr().CreerPopMtheme(kBuiltIns[2].toLower()), 2);
    EXPECT_EQ(TestDialogs::current().messages,
              QStringList{"Error ! Please contact the authors.\nCreerPopMtheme, AinitProg should be False"});
    EXPECT_EQ(popup()->currentIndex(), -1);
    EXPECT_EQ(rows().size(), 8);
}

TEST_F(TemplatePopupTest, OnlyTemplateFoldersAreListedSortedAndInDisplayForm)
{
    // The two spellings of "alpha" need a file system that tells upper from lower case.
    userTemplate("beta");
    userTemplate("Alpha");
    userTemplate("alpha");
    userTemplate("Trip:2024");
    // None of the next four may be listed: a hidden folder, an application bundle, a plain file
    // and a link to nothing. A link to an existing folder does count as a template.
    tree.folder("ModelGallery/.hidden");
    tree.folder("ModelGallery/Viewer.app");
    tree.file("ModelGallery/notes.txt");
    tree.link("ModelGallery/Dangling", tree.path("nowhere"));
    tree.link("ModelGallery/Linked", tree.folder("elsewhere"));
    // Lowered because a rebuild with the flag up reports an inconsistency.
    Fncts::AinitProg = false;
    // Rows 3 and 4 hold "Alpha" and "alpha", and both match when case is ignored. The result is 4,
    // the later one.
    EXPECT_EQ(galr().CreerPopMtheme("ALPHA"), 4);
    // Sorted without regard to case, or "Linked" would come before "alpha". The colon of the
    // folder name is shown as a slash.
    EXPECT_EQ(rows(), (kBuiltIns + QStringList{"Alpha", "alpha", "beta", "Linked", "Trip/2024"} + commands()));
    // A display name leads back to its folder.
    rebuild("Trip/2024");
    // Going to another template and back makes the load run from the row's text, which must be
    // turned back into the folder name "Trip:2024". A failed lookup would show a sheet.
    choose(rowOf("beta"));
    choose(rowOf("Trip/2024"));
    EXPECT_EQ(galr().TxtGtypGal, "ListH");
    EXPECT_TRUE(sheets().isEmpty());
}

TEST_F(TemplatePopupTest, AtMost51AreListedAndTheCurrentOneAlwaysIs)
{
    // The numbers are padded to two digits, so the order of the names is that of the numbers and
    // the 51st template is T50.
    for (int i = 0; i < 60; ++i)
        userTemplate(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')));
    rebuild(QString());
    EXPECT_EQ(rows().size(), 3 + 51 + 5);
    EXPECT_EQ(rows()[3 + 50], "T50");
    load("T59");
    EXPECT_EQ(rows().size(), 3 + 51 + 5);
    // T59 lies beyond the limit and takes the last place, so T50 drops out and T49 is now the one
    // before it. The number of rows stays at 59.
    EXPECT_EQ(rows()[3 + 49], "T49");
    EXPECT_EQ(rows()[3 + 50], "T59");
    expectSettledOn("T59");
    // A copy named beyond them is listed and loaded.
    command(2);
    expectSettledOn("T59 1");
    EXPECT_EQ(galr().TxtGtypGal, "ListH");
    EXPECT_TRUE(TestDialogs::current().messages.isEmpty()) << TestDialogs::current().messages.join("|").toStdString();
}

TEST_F(TemplatePopupTest, CopyingABuiltInTemplateWritesItWithTheSettingsAsDefaults)
{
    WinGalr& g = galr();
    choose(1); // the vertical list
    // The settings are changed after the load, so they differ from the directives of the template.
    // The copy must take them from the window, not from the text that was loaded.
    g.TxtFieldThbW->setText("321");
    g.TxtFieldPctH->setText("654");
    g.CheckBoxCdrVariabl->setChecked(false);
    g.PopMenuDpiThb->setCurrentIndex(0);
    g.PopMenuDpiPct->setCurrentIndex(2);
    g.PopMenuFmNomThb->setCurrentIndex(3);
    // Joined before the command, because the copy is loaded at once and replaces these pieces.
    const QString loadedIndex = g.TxtGdeb + g.TxtLdeb + g.TxtLign + g.TxtLfin + g.TxtGfin;
    command(2);

    // The colons around a built-in name aren't part of the folder's name.
    const QString folder = tree.path("ModelGallery/Gallery Template ListV");
    expectSettledOn("Gallery Template ListV");
    EXPECT_EQ(g.TxtGtypGal, "ListV");
    EXPECT_EQ(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    using namespace TemplateText;
    using namespace TemplateTags;
    // The expected text is the loaded one with four values replaced, so the comparison also proves
    // that nothing else in the index changed. An unchecked box is written as False, and popup row
    // 0 as @1x.
    QString index = rewriteDirective(loadedIndex, kDefCdrVariabl, "False");
    index = rewriteDirective(index, kDefThumbWidth, "321");
    index = rewriteDirective(index, kDefThumbHeight, g.TxtFieldThbH->text());
    index = rewriteDirective(index, kDefThumbDpi, "@1x");
    EXPECT_EQ(QString::fromUtf8(readAll(folder + "/index.html")), index);
    EXPECT_EQ(directiveValue(QString::fromUtf8(readAll(folder + "/media.html")), kDefPictDpi), "@3x");
    EXPECT_EQ(directiveValue(QString::fromUtf8(readAll(folder + "/media.html")), kDefPictHeight), "654");
    // The name formats stay the template's.
    EXPECT_EQ(directiveValue(index, kDefFormThumbName), "FileNameAsIs");
    EXPECT_EQ(QString::fromUtf8(readAll(folder + "/styl_gal.css")), Resources::styl_gal());
    // A vertical list gets ImgDwn and ImgUpw but not ImgGal, ImgLft or ImgRht, which belong to the
    // other types.
    EXPECT_EQ(tree.listing("ModelGallery/Gallery Template ListV"),
              (QStringList{"ImgDwn.png", "ImgHom.png", "ImgMdw.png", "ImgNxt.png", "ImgPrv.png", "ImgUpw.png",
                           "ImgZum.png", "index.html", "media.html", "styl_gal.css"}));
    const QImage picture(folder + "/ImgDwn.png");
    EXPECT_EQ(picture.size(), QSize(48, 48));
    EXPECT_EQ(GalleryPictureSize::dpiOf(picture.dotsPerMeterX()), 144);
    EXPECT_TRUE(sheets().isEmpty());

    // The copy of the copy counts on; a copy of the built-in grid keeps
    // its grid directives' new values.
    command(2);
    expectSettledOn("Gallery Template ListV 1");
    // Choosing the grid loads its own counts, so the new ones have to be typed after it.
    choose(0);
    g.TxtFieldGrR->setText("4");
    g.TxtFieldGrC->setText("5");
    command(2);
    const QString grid = QString::fromUtf8(readAll(tree.path("ModelGallery/Gallery Template GridG/index.html")));
    EXPECT_EQ(directiveValue(grid, kDefNbGridRows), "4");
    EXPECT_EQ(directiveValue(grid, kDefNbGridColumns), "5");
    EXPECT_TRUE(QFile::exists(tree.path("ModelGallery/Gallery Template GridG/ImgGal.png")));
}

TEST_F(TemplatePopupTest, ACopyOfAListKeepsOnlyThePicturesOfItsType)
{
    // Holds pictures of three kinds on purpose: one for a grid, one for a vertical list and two
    // for the horizontal list that this template is.
    makeTemplate("Strip", {{"index.html", kIndex + "{Bvk-Soft:DefCdrVariabl}=no\n"}, {"media.html", kMedia},
                           {"ImgGal.png", png()}, {"ImgRht.png", png()}, {"ImgLft.png", png()}, {"ImgDwn.png", png()}});
    load("Strip");
    galr().CheckBoxCdrVariabl->setChecked(true);
    command(2);
    expectSettledOn("Strip 1");
    // No style sheet, no ImgGal.png for a list, no vertical-list picture.
    EXPECT_EQ(tree.listing("ModelGallery/Strip 1"),
              (QStringList{"ImgLft.png", "ImgRht.png", "index.html", "media.html"}));
    const QString index = QString::fromUtf8(readAll(tree.path("ModelGallery/Strip 1/index.html")));
    // The source says "no" and the box was checked after loading, so the copy's "True" can only
    // come from the box.
    EXPECT_EQ(TemplateText::directiveValue(index, TemplateTags::kDefCdrVariabl), "True");
}

TEST(TemplateCopyNames, ATrailingCounterIsTakenOffAndCountedOn)
{
    // A counter is one or two digits after at least one space, and all the spaces before it go
    // too. "Trip 123" has too many digits and "Trip7" no space, so both stay whole, while " 7"
    // leaves an empty base.
    const std::pair<const char*, const char*> cases[] = {
        {":Gallery Template ListV:", "Gallery Template ListV"},
        {"Trip 3", "Trip"},
        {"Trip 12", "Trip"},
        {"Trip 123", "Trip 123"},
        {"Trip   7", "Trip"},
        {"Trip7", "Trip7"},
        {"7", "7"},
        {" 7", ""},
    };
    for (const auto& [name, base] : cases)
        EXPECT_EQ(TemplateFolders::copyBaseName(name), QString(base)) << name;
}

TEST_F(TemplatePopupTest, ACopyTriesTheBaseNameFirstAndFailsWhenAllHundredAreTaken)
{
    userTemplate("Trip 3");
    userTemplate("Trip 1");
    load("Trip 3");
    command(2);
    // The copy of "Trip 3" is based on "Trip", which is still free and so is used without a
    // number.
    expectSettledOn("Trip");
    tree.folder("ModelGallery/Trip 2");
    // "Trip" and the numbers 1 to 3 are now taken, which makes 4 the first free one.
    EXPECT_EQ(TemplateFolders::freeCopyName(galr().DossModGal, "Trip"), "Trip 4");

    // With "Trip" itself, the numbers 1 to 99 use up all hundred names that a copy may try.
    for (int i = 1; i <= 99; ++i)
        tree.folder(QStringLiteral("ModelGallery/Trip %1").arg(i));
    rebuild("Trip 3");
    // The first copy opened its own folder; without this the list would hold two entries.
    viewer.opened.clear();
    command(2);
    expectSettledOn("Trip 3");
    ASSERT_EQ(sheets().size(), 1);
    // The message names the current template, not the base "Trip". The templates folder is opened
    // along with it, where the renaming it asks for can be done.
    EXPECT_EQ(sheets()[0].message, QString::fromUtf8("Il y a eu un problème lors de la copie de la galerie. Si un "
                                                     "dossier (un modèle de galerie) avec le nom “Trip 3” existe, "
                                                     "renommez-le avant de recommencer l'opération."));
    EXPECT_EQ(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(tree.path("ModelGallery"))});
    EXPECT_FALSE(sys.beeps.isEmpty());
}

TEST_F(TemplatePopupTest, DeletingTheCurrentTemplateLoadsTheGrid)
{
    userTemplate("Old");
    userTemplate("Kept");
    rebuild("Old");
    // Cancelled: nothing goes, nothing is loaded.
    command(1);
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_EQ(sheets()[0].message, QString::fromUtf8("Êtes-vous sûr de vouloir supprimer ce modèle de galerie “Old” ?"));
    expectSettledOn("Old");
    EXPECT_TRUE(QFile::exists(tree.path("ModelGallery/Old")));

    // Answers the next confirmation with yes. Without a queued answer the question counts as
    // cancelled, as it did above.
    TestDialogs::current().messageAnswers << MessageAnswer::Action;
    command(1);
    EXPECT_FALSE(QFile::exists(tree.path("ModelGallery/Old")));
    EXPECT_EQ(rows(), (kBuiltIns + QStringList{"Kept"} + commands()));
    expectSettledOn(kBuiltIns[0]);
    EXPECT_EQ(galr().TxtGtypGal, "GridG");

    // A built-in template is never deleted.
    TestDialogs::current().clear();
    command(1);
    // A single sheet: the refusal comes without a confirmation being asked first.
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_EQ(sheets()[0].message, Localisation::Txt_ErrOuvGal_B());
    expectSettledOn(kBuiltIns[0]);
}

TEST_F(TemplatePopupTest, ADeleteNeverLeavesTheTemplatesFolderNorFollowsALink)
{
    const QString elsewhere = tree.folder("elsewhere");
    tree.file("elsewhere/index.html", kIndex);
    tree.file("elsewhere/media.html", kMedia);
    tree.link("ModelGallery/Linked", elsewhere);
    // A sound neighbour that a delete of the whole templates folder would take along.
    userTemplate("Sound");
    rebuild("Linked");
    // The listing covers the whole tree, so a loss in the link's target would be seen as well as
    // one in the templates folder.
    const QStringList before = tree.listing();
    // The popup's row of a link, and names that lead out of the folder.
    for (const char* name : {"Linked", "..", ".", ""}) {
        // Set directly, since the popup offers no such rows. Joined to the templates folder, ".."
        // is its parent, while "." and the empty name are the folder itself.
        galr().DerTheme = name;
        TestDialogs::current().clear();
        TestDialogs::current().messageAnswers << MessageAnswer::Action;
        command(1);
        EXPECT_EQ(tree.listing(), before) << name;
        // The confirmation and then the failure: the delete was agreed to, so it is the command
        // that refuses, not the user.
        ASSERT_EQ(sheets().size(), 2) << name;
        EXPECT_EQ(sheets()[1].message,
                  QString::fromUtf8("Il y a eu un problème lors de la suppression de la galerie. Le dossier (modèle "
                                    "de galerie) avec le nom “%1” est sans doute verrouillé.")
                      .arg(name))
            << name;
        rebuild("Linked");
    }
}

TEST_F(TemplatePopupTest, OpenShowsAUserTemplateOnly)
{
    userTemplate("Mine");
    rebuild("Mine");
    command(3);
    EXPECT_EQ(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(tree.path("ModelGallery/Mine"))});
    expectSettledOn("Mine");

    QDir(tree.path("ModelGallery/Mine")).removeRecursively();
    command(3);
    ASSERT_EQ(sheets().size(), 1);
    // The row is still listed although its folder has gone, so the command has to check the disk
    // when it is called.
    EXPECT_EQ(sheets()[0].message,
              QString::fromUtf8("Il y a eu un problème lors de l'ouverture du dossier modèle de galerie “Mine”."));

    rebuild(kBuiltIns[1]);
    command(3);
    ASSERT_EQ(sheets().size(), 2);
    EXPECT_EQ(sheets()[1].message,
              QString::fromUtf8("Il y a eu un problème lors de l'ouverture du dossier modèle de galerie “%1”. ")
                      .arg(kBuiltIns[1])
                  + Localisation::Txt_ErrOuvGal_B());
    expectSettledOn(kBuiltIns[1]);
    // Still the one folder opened at the start; the two failures opened nothing and gave one beep
    // each.
    EXPECT_EQ(viewer.opened.size(), 1);
    EXPECT_EQ(sys.beeps.size(), 2);
}

TEST_F(TemplatePopupTest, RefreshListsWhatChangedOnDiskAndLoadsTheCurrentTemplateAgain)
{
    userTemplate("Current");
    rebuild("Current");
    // Created after the rebuild, so only the refresh can bring it into the popup.
    userTemplate("Added");
    // Emptied so that ListH can only come back through a new load, not be left over from an
    // earlier one.
    galr().TxtGtypGal.clear();
    command(0);
    EXPECT_EQ(rows(), (kBuiltIns + QStringList{"Added", "Current"} + commands()));
    expectSettledOn("Current");
    EXPECT_EQ(galr().TxtGtypGal, "ListH");

    // Gone meanwhile: the grid.
    QDir(tree.path("ModelGallery/Current")).removeRecursively();
    command(0);
    expectSettledOn(kBuiltIns[0]);
    EXPECT_EQ(galr().TxtGtypGal, "GridG");
}

TEST_F(TemplatePopupTest, TheWheelArrowsAndLettersNeverStepOntoACommand)
{
    userTemplate("Last");
    load("Last");
    const int row = popup()->currentIndex();
    // An angle of -120 is one notch downwards, which in a plain combo box would select the next
    // row. "Last" is the last template, so that step would lead to the command rows.
    QWheelEvent wheel(QPointF(5, 5), popup()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(popup(), &wheel);
    EXPECT_EQ(popup()->currentIndex(), row);
    // An arrow opens the list instead of taking the next row, "open in the file manager".
    QTest::keyClick(popup(), Qt::Key_Down);
    EXPECT_EQ(popup()->currentIndex(), row);
    // Closed first, or the open list would receive the letter instead of the popup itself.
    popup()->hidePopup();
    // Nor does a letter jump to the row it begins ("Copier…").
    QTest::keyClick(popup(), Qt::Key_C);
    EXPECT_EQ(popup()->currentIndex(), row);
    expectSettledOn("Last");
    EXPECT_TRUE(viewer.opened.isEmpty());
    // An unchanged folder shows that no copy or delete was set off on the way.
    EXPECT_EQ(tree.listing("ModelGallery"), (QStringList{"Last/", "Last/index.html", "Last/media.html"}));
}

TEST_F(TemplatePopupTest, NothingHappensWhileTheInitialisedFlagIsDown)
{
    userTemplate("Mine");
    // Only lists and selects the template. The type is still empty at the end, which shows that
    // neither this nor a later choice loaded anything.
    rebuild("Mine");
    Fncts::AinitProg = false;
    // Refresh, delete, copy and open, in this order. With the flag down each must return before it
    // asks, writes or opens anything.
    for (int fromLast : {0, 1, 2, 3}) {
        command(fromLast);
        EXPECT_EQ(galr().DerTheme, "Mine");
    }
    choose(0);
    EXPECT_EQ(galr().DerTheme, "Mine");
    EXPECT_TRUE(galr().TxtGtypGal.isEmpty());
    EXPECT_TRUE(sheets().isEmpty());
    EXPECT_TRUE(viewer.opened.isEmpty());
    EXPECT_EQ(tree.listing("ModelGallery"), (QStringList{"Mine/", "Mine/index.html", "Mine/media.html"}));
}
