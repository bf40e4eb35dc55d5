// Loading a template into the gallery window: texts, pieces, pictures, the
// directives applied to the settings, and the one dialog that lists what
// was wrong.
#include "gallery/templates/template_load.h"
#include "gallery/templates/template_text.h"
#include "gallery/templates/gallery_pictures.h"
#include "shared/resources.h"
#include "template_fixture.h"

#include <QDir>

namespace {

// A well-formed grid index: each directive holds a value that can be read, and the four markers
// stand on separate lines, so the split gives five pieces that are not empty. The cell piece is
// the one line between the two column markers.
const QByteArray kGridIndex = "<!-- {Bvk-Soft:GalType}=GridG {Bvk-Soft:DefNbGridRows}=3 {Bvk-Soft:DefNbGridColumns}=6\n"
                              "{Bvk-Soft:DefCdrVariabl}=Yes {Bvk-Soft:DefThumbWidth}=150 {Bvk-Soft:DefThumbHeight}=120\n"
                              "{Bvk-Soft:DefThumbDpi@}=@3x {Bvk-Soft:DefFormThumbName}=Number1,2,3 -->\n"
                              "<main>\n<!-- {Bvk-Soft:RowBegin} -->\n<ul>\n<!-- {Bvk-Soft:ColumnBegin} -->\n"
                              "<li>cell</li>\n<!-- {Bvk-Soft:ColumnEnd} -->\n</ul>\n<!-- {Bvk-Soft:RowEnd} -->\n</main>\n";
// The picture page that goes with the index, valid as well. Its values differ from those of the
// thumbnails, so a picture setting filled from a thumbnail directive would show.
const QByteArray kMedia = "<!-- {Bvk-Soft:DefPictWidth}=800 {Bvk-Soft:DefPictHeight}=600 {Bvk-Soft:DefPictDpi@}=@1x\n"
                          "{Bvk-Soft:DefFormPictName}=FileNameLowercase {Bvk-Soft:DefFormFichName}=Number001,002,003 -->\n";

} // namespace

class TemplateLoadTest : public TemplateFixture {
protected:
    // The window's five pieces of the index text, in the order in which they follow one another.
    // Joining them with an empty string must therefore give the loaded text back.
    QStringList pieces() const
    {
        const WinGalr& g = galr();
        return {g.TxtGdeb, g.TxtLdeb, g.TxtLign, g.TxtLfin, g.TxtGfin};
    }
    // The explanation of the last sheet, where the faulty directives and missing files are listed.
    // "(none)" stands for no sheet at all, so that it can't be confused with a sheet whose
    // explanation is empty.
    QString problemsShown() const { return sheets().isEmpty() ? QString("(none)") : sheets().last().explanation; }
};

TEST_F(TemplateLoadTest, BuiltInTemplatesLoadWholeWithTheirPicturesAt144Dpi)
{
    // What a built-in type should leave in the window. grid holds the row and column fields, gal
    // tells whether GImgGal is filled, and listEnds tells the same of GImgFin and GImgDeb.
    struct Case {
        const char* type;
        QString index;
        QStringList grid;
        bool gal, listEnds;
    };
    // Indexed by popup row, so the order must be that of the built-in templates. A vertical list
    // is 999 rows of 1 column and a horizontal one 1 row of 999 columns; the grid has 4 by 5.
    const Case cases[] = {{"GridG", Resources::IndexG(), {"4", "5"}, true, false},
                          {"ListV", Resources::IndexV(), {"999", "1"}, false, true},
                          {"ListH", Resources::IndexH(), {"1", "999"}, false, true}};
    // A caller's change to the shared resource picture stays its own.
    QImage* shared = Resources::ImgPrv();
    // An ASSERT, since the pointer is dereferenced on the next line.
    ASSERT_NE(shared, nullptr);
    // Kept in order to put the picture back at the end: it is shared, so a density left at 72
    // would reach whatever uses it later in the same process.
    const int sharedDpm = shared->dotsPerMeterX();
    // 72 differs from the 144 expected of the window's pictures. A load that took the shared
    // density as it is would fail in the loop, and one that wrote 144 into the shared picture
    // would fail after it.
    GalleryPictureSize::setDpi(*shared, 72);
    WinGalr& g = galr();
    // The popup stands on row 0: the grid comes last, as a change of row.
    for (int row : {1, 2, 0}) {
        const Case& c = cases[row];
        choose(row);
        EXPECT_EQ(g.TxtGtypGal, c.type);
        EXPECT_EQ(pieces().join(QString()), c.index);
        EXPECT_EQ(g.TxtGdeb, TemplateText::CreerTxtG(c.index).TxtGdeb);
        EXPECT_EQ(g.TxtPage, QList<QString>({Resources::MediaG(), Resources::MediaV(), Resources::MediaH()})[row]);
        EXPECT_EQ(g.TxtCss, Resources::styl_gal());
        EXPECT_EQ(fieldTexts().mid(0, 2), c.grid);
        // isNull() is compared with the negated flag, so a picture that is there without belonging
        // to the type fails just like a missing one.
        EXPECT_EQ(g.GImgGal.isNull(), !c.gal) << c.type;
        EXPECT_EQ(g.GImgFin.isNull(), !c.listEnds) << c.type;
        EXPECT_EQ(g.GImgDeb.isNull(), !c.listEnds) << c.type;
        for (const QImage* p : {&g.GImgPrv, &g.GImgNxt, &g.GImgZum, &g.GImgHom, &g.GImgMdw}) {
            ASSERT_FALSE(p->isNull()) << c.type;
            // QImage holds its density as a whole number of dots per metre, and 144 dpi is about
            // 5669.29 of them. The value read back has to be rounded to give 144 again.
            EXPECT_EQ(GalleryPictureSize::dpiOf(p->dotsPerMeterX()), 144);
            EXPECT_EQ(GalleryPictureSize::dpiOf(p->dotsPerMeterY()), 144);
        }
        EXPECT_TRUE(g.PushButtPressPapList->isEnabled());
        // Only the grid leaves the row count to the user; the lists have theirs fixed by the type.
        EXPECT_EQ(g.TxtFieldGrR->isEnabled(), row == 0);
    }
    EXPECT_EQ(GalleryPictureSize::dpiOf(shared->dotsPerMeterX()), 72);
    shared->setDotsPerMeterX(sharedDpm);
    shared->setDotsPerMeterY(sharedDpm);
    EXPECT_TRUE(sheets().isEmpty()) << problemsShown().toStdString();
    EXPECT_TRUE(sys.beeps.isEmpty());
    EXPECT_TRUE(TestDialogs::current().messages.isEmpty());
}

TEST_F(TemplateLoadTest, AValidUserTemplateSetsEveryDirectiveAndShowsNothing)
{
    makeTemplate("Plain", {{"index.html", kGridIndex}, {"media.html", kMedia}});
    load("Plain");
    WinGalr& g = galr();
    EXPECT_EQ(g.TxtGtypGal, "GridG");
    // The order of the fields is rows, columns, thumbnail width and height, picture width and
    // height. The first four come from index.html and the last two from media.html.
    EXPECT_EQ(fieldTexts(), (QStringList{"3", "6", "150", "120", "800", "600"}));
    EXPECT_TRUE(g.CheckBoxCdrVariabl->isChecked());
    // The density popups count from @1x at 0, so @3x gives 2 here and the @1x of the picture page
    // gives 0 below.
    EXPECT_EQ(g.PopMenuDpiThb->currentIndex(), 2);
    EXPECT_EQ(g.PopMenuFmNomThb->currentIndex(), 2);
    EXPECT_EQ(g.PopMenuDpiPct->currentIndex(), 0);
    EXPECT_EQ(g.PopMenuFmNomPct->currentIndex(), 1);
    EXPECT_EQ(g.PopMenuFmNomFich->currentIndex(), 3);
    // The lines that carry the column markers belong to the neighbouring pieces. The cell keeps
    // the line feed before it but not the one after it, which opens the next piece.
    EXPECT_EQ(g.TxtLign, "\n<li>cell</li>");
    // This template has no style sheet and no pictures. Both stay empty instead of being taken
    // from the built-in resources, and neither is reported as a problem.
    EXPECT_EQ(g.TxtCss, QString());
    for (const QImage* p : {&g.GImgPrv, &g.GImgNxt, &g.GImgGal, &g.GImgFin, &g.GImgDeb, &g.GImgZum, &g.GImgHom,
                            &g.GImgMdw})
        EXPECT_TRUE(p->isNull());
    EXPECT_TRUE(sheets().isEmpty()) << problemsShown().toStdString();
    EXPECT_TRUE(sys.beeps.isEmpty());
}

TEST_F(TemplateLoadTest, FaultyDirectivesAreListedInOrderAndTakeTheirFallback)
{
    // Each directive shows a different fault. A space right after the equals sign gives an empty
    // value, the type and one key are in another case, and several picture directives are absent.
    makeTemplate("Faulty", {{"index.html", "{Bvk-Soft:GalType}=gridg {bvk-soft:defnbgridrows}=0 "
                                           "{Bvk-Soft:DefNbGridColumns}=12px {Bvk-Soft:DefThumbWidth}=Wonderfully-long\n"
                                           "{Bvk-Soft:DefThumbHeight}= 50 {Bvk-Soft:DefThumbDpi@}=@4x\n"
                                           "{Bvk-Soft:DefFormThumbName}=FileNameAsIs\r\n"},
                            {"media.html", "{Bvk-Soft:DefPictWidth}=2.9 {Bvk-Soft:DefPictHeight}=99999\n"}});
    load("Faulty");
    WinGalr& g = galr();
    EXPECT_EQ(g.TxtGtypGal, "gridg");
    // The type keeps the spelling of the file, yet "gridg" still counts as a grid: the row field
    // can be edited.
    EXPECT_TRUE(g.TxtFieldGrR->isEnabled());
    // Values are brought into range: 0 rows become 1, unreadable or too small sizes become 10, and
    // 99999 becomes 4000. "12px" is read as 12 and isn't listed as a fault.
    EXPECT_EQ(fieldTexts(), (QStringList{"1", "12", "10", "10", "10", "4000"}));
    // The missing DefCdrVariabl gives an unchecked box and is absent from the list of problems,
    // unlike the missing density and name formats.
    EXPECT_FALSE(g.CheckBoxCdrVariabl->isChecked());
    EXPECT_EQ(g.PopMenuDpiThb->currentIndex(), 1);
    EXPECT_EQ(g.PopMenuFmNomThb->currentIndex(), 0);
    EXPECT_EQ(g.PopMenuDpiPct->currentIndex(), 1);
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_EQ(sheets()[0].message, Localisation::Txt_ErreurGal());
    // Nine problems in reading order, index first. A value is shown as written but cut to ten
    // characters, hence "Wonderfull"; a missing directive and one followed by a space both show
    // nothing after the equals sign.
    EXPECT_EQ(sheets()[0].explanation,
              "{Bvk-Soft:DefNbGridRows}=0, {Bvk-Soft:DefThumbWidth}=Wonderfull, {Bvk-Soft:DefThumbHeight}=, "
              "{Bvk-Soft:DefThumbDpi@}=@4x, {Bvk-Soft:DefPictWidth}=2.9, {Bvk-Soft:DefPictHeight}=99999, "
              "{Bvk-Soft:DefPictDpi@}=, {Bvk-Soft:DefFormPictName}=, {Bvk-Soft:DefFormFichName}=");
    EXPECT_EQ(sheets()[0].actionCaption, Localisation::Btn_Ok());
    EXPECT_EQ(sheets()[0].parent, &g);
    EXPECT_TRUE(sheets()[0].sheet);
    // One beep for the whole list, not one for each problem.
    EXPECT_EQ(sys.beeps.size(), 1);
    // Line ends were made LF before the split and the reading.
    EXPECT_FALSE((g.TxtGdeb + g.TxtGfin).contains('\r'));
}

TEST_F(TemplateLoadTest, TypeAndMissingFilesDecideWhatIsRead)
{
    struct Case {
        const char* name;
        QList<std::pair<QString, QByteArray>> files;
        const char* type;
        QStringList fields;      // after the load, from 7, 8, 70, 80, 700, 800
        QString problems;
        QList<const char*> pictures; // the template fields holding a picture
    };
    // The 3 by 3 asked for here must lose to the type: a ListV ends with 999 rows and 1 column.
    const QByteArray listV = "{Bvk-Soft:GalType}=ListV {Bvk-Soft:DefNbGridRows}=3 {Bvk-Soft:DefNbGridColumns}=3 "
                             "{Bvk-Soft:DefThumbWidth}=300 {Bvk-Soft:DefThumbHeight}=200 "
                             "{Bvk-Soft:DefThumbDpi@}=@1x {Bvk-Soft:DefFormThumbName}=FileNameAsIs\n";
    const QByteArray noType = "{Bvk-Soft:DefThumbWidth}=300 {Bvk-Soft:DefThumbHeight}=200 "
                              "{Bvk-Soft:DefThumbDpi@}=@1x {Bvk-Soft:DefFormThumbName}=FileNameAsIs\n";
    // Without a type, both counts become 999 and ImgDwn.png isn't loaded, but the thumbnail
    // directives still apply. Without an index, the first four fields keep their values. Without a
    // picture page, the last two do, and the file is named once instead of each directive it would
    // have held. NoMedia must stay last, because the page text checked after the loop is the one
    // it leaves.
    const Case cases[] = {
        {"List", {{"index.html", listV}, {"media.html", kMedia}, {"ImgGal.png", png()}, {"ImgDwn.png", png()},
                  {"ImgUpw.png", png()}, {"ImgRht.png", png()}, {"styl_gal.css", "a {}\r\n"}},
         "ListV", {"999", "1", "300", "200", "800", "600"}, "(none)", {"gal", "fin", "deb"}},
        {"NoType", {{"index.html", noType}, {"media.html", kMedia}, {"ImgDwn.png", png()}},
         "#", {"999", "999", "300", "200", "800", "600"}, "{Bvk-Soft:GalType}=", {}},
        {"NoIndex", {{"media.html", kMedia}, {"ImgPrv.png", png()}},
         "#", {"7", "8", "70", "80", "800", "600"}, "{Bvk-Soft:GalType}=, index.html", {"prv"}},
        {"NoMedia", {{"index.html", listV}},
         "ListV", {"999", "1", "300", "200", "700", "800"}, "media.html", {}},
    };
    WinGalr& g = galr();
    for (const Case& c : cases) {
        makeTemplate(c.name, c.files);
        rebuild(c.name);
        // Loading the grid first makes the choice of the tested row a real change. The six
        // distinct values are set after it, since this load would overwrite them; a field that
        // still shows its own afterwards was not touched.
        choose(0);
        const QStringList before{"7", "8", "70", "80", "700", "800"};
        for (int i = 0; i < 6; ++i)
            fields()[i]->setText(before[i]);
        // Drops what the preparation may have shown, so that problemsShown() speaks of the tested
        // load alone.
        TestDialogs::current().clear();
        choose(rowOf(c.name));
        EXPECT_EQ(g.TxtGtypGal, c.type) << c.name;
        EXPECT_EQ(fieldTexts(), c.fields) << c.name;
        EXPECT_EQ(problemsShown(), c.problems) << c.name;
        const QList<std::pair<const char*, const QImage*>> held{
            {"prv", &g.GImgPrv}, {"gal", &g.GImgGal}, {"fin", &g.GImgFin}, {"deb", &g.GImgDeb}, {"zum", &g.GImgZum}};
        for (const auto& [field, picture] : held)
            EXPECT_EQ(!picture->isNull(), c.pictures.contains(field)) << c.name << " " << field;
    }
    // The last two: an index head of "#" without an index, a page of "#"
    // without a picture page; the style sheet with LF line ends.
    EXPECT_EQ(g.TxtPage, "#");
    load("NoIndex");
    EXPECT_EQ(g.TxtGdeb, "#");
    EXPECT_EQ(g.TxtLign + g.TxtGfin, QString());
    load("List");
    EXPECT_EQ(g.TxtCss, "a {}\n");
}

TEST_F(TemplateLoadTest, AMissingFolderMakesTheTemplateUnusableAndLeavesTheSettings)
{
    makeTemplate("Gone", {{"index.html", kGridIndex}, {"media.html", kMedia}});
    rebuild(QString());
    // Removed only after the popup was built, so the row is still there to be chosen while its
    // folder is gone.
    QDir(tree.path("ModelGallery/Gone")).removeRecursively();
    const QStringList before = fieldTexts();
    choose(rowOf("Gone"));
    WinGalr& g = galr();
    EXPECT_EQ(g.TxtGtypGal, "#");
    EXPECT_EQ(g.TxtGdeb, "#");
    EXPECT_EQ(g.TxtPage, "#");
    // No directive could be read, so the sizes and counts stay, while type, index head and page
    // all become "#".
    EXPECT_EQ(fieldTexts(), before);
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_EQ(sheets()[0].message, QString::fromUtf8("Le dossier modèle de galerie “Gone” n'existe pas."));
    EXPECT_EQ(sheets()[0].explanation, QString());
    // The name is taken over even though the load failed, so the popup and DerTheme still agree.
    EXPECT_EQ(g.DerTheme, "Gone");

    // Without a templates folder at all: the inconsistency is the message.
    makeTemplate("Gone", {{"index.html", kGridIndex}});
    rebuild(QString());
    QDir(tree.path("ModelGallery")).removeRecursively();
    choose(rowOf("Gone"));
    // The first sheet is still in the list, so the new one is the second. The inconsistency
    // arrives as the message of this sheet, with a beep of its own.
    ASSERT_EQ(sheets().size(), 2);
    EXPECT_EQ(sheets()[1].message,
              "Error ! Please contact the authors.\nPopMenuTheme.SelectionChanged, DossModGal should exist");
    EXPECT_EQ(sys.beeps.size(), 2);
    EXPECT_EQ(g.TxtGtypGal, "#");
}

// A null resource must give a null picture and add its file name, extension included, to the
// caller's list, so that the load can go on and report it with the rest.
TEST(TemplateLoadPictures, AMissingBuiltInPictureIsListedNotFatal)
{
    QStringList missing;
    EXPECT_TRUE(TemplateLoad::builtInPicture(nullptr, "ImgZum", missing).isNull());
    EXPECT_EQ(missing, QStringList{"ImgZum.png"});
}
