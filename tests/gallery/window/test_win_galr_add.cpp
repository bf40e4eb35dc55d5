// Adding to the element list: one element and its refusals, the error list,
// the saved lists' prefixes, and the add-folder and add-file commands.
#include "add_fixture.h"
#include "app/menu_commands.h"
#include "gallery/generation/gallery_manifest.h"
#include "support/without_file_override.h"
#include "shared/localisation.h"

#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QRegularExpression>

#include <sys/stat.h>

using namespace Localisation;

namespace {

// Builds an expected message from its localised pattern. The text is taken by value because
// replace alters it in place.
QString filled(QString text, const QString& value) { return text.replace(QStringLiteral("¿%"), value); }

} // namespace

using AddEltTest = AddFixture;

TEST_F(AddEltTest, AnImageBecomesARowWithItsNamesDatesAndPath)
{
    const QString path = tree.file("pics/Photo.JPG");
    // The result reads as "refused": false means that the element was added.
    EXPECT_FALSE(add(path));
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(galr().NoElt, 1);
    EXPECT_EQ(column(0), QStringList{"1"});
    EXPECT_EQ(column(1), QStringList{"Photo"});
    EXPECT_EQ(column(2), QStringList{".JPG"});
    // The dates depend on when the test runs, so only their form is checked.
    const QRegularExpression sql("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$");
    EXPECT_TRUE(sql.match(list()->Cell(0, 3)).hasMatch()) << list()->Cell(0, 3).toStdString();
    EXPECT_TRUE(sql.match(list()->Cell(0, 4)).hasMatch()) << list()->Cell(0, 4).toStdString();
    EXPECT_EQ(list()->Cell(0, 5), path); // the native path
    EXPECT_EQ(list()->Cell(0, 6), "");
    // The purged names and the files run parallel to the rows, one entry for each element added.
    EXPECT_EQ(galr().TabNomPurg, QStringList{"Photo"});
    EXPECT_EQ(galr().TabEltImg, QList<FolderItem>{FolderItem(path)});
    EXPECT_TRUE(galr().ThTabErr.isEmpty());
}

TEST_F(AddEltTest, RefusalsNameTheFileAndQuietAddsSkipNonImagesWithoutATrace)
{
    // A picture that no installed plug-in reads is named even by a quiet add.
    ASSERT_FALSE(QImageReader::supportedImageFormats().contains("heic"));
    tree.file("a/A B.jpg");
    struct Case {
        const char* what;
        QString path;
        bool quiet;
        bool refused;
        const char* entry; // "" for no entry
    };
    // tree.file makes the file and tree.path merely names it, so the quiet cases reuse the file of
    // the case before, and gone.jpg does not exist. Refusals for the type or an alias are listed
    // with the extension, those for a taken name without it.
    const Case cases[] = {
        {"no extension", tree.file("noext"), false, true, "noext"},
        {"no extension, quiet", tree.path("noext"), true, false, ""},
        {"unknown extension", tree.file("x.odt"), false, true, "x.odt"},
        {"unknown extension, quiet", tree.path("x.odt"), true, false, ""},
        {"picture no plug-in reads", tree.file("x.heic"), false, true, "x.heic"},
        {"picture no plug-in reads, quiet", tree.path("x.heic"), true, true, "x.heic"},
        {"alias", tree.link("alias.jpg", tree.path("a/A B.jpg")), false, true, "alias.jpg"},
        {"alias, quiet", tree.path("alias.jpg"), true, false, ""},
        {"missing, even quiet", tree.path("gone.jpg"), true, true, "gone.jpg"},
        {"purged name taken", tree.file("b/a_b.png"), false, true, "a_b"},
        {"same file again", tree.path("a/A B.jpg"), true, true, "A B"},
    };
    // The last two cases need this element: A B purges to A_B, which a_b meets because letter case
    // is ignored.
    ASSERT_FALSE(add(tree.path("a/A B.jpg")));
    for (const Case& c : cases) {
        const FolderItem f(c.path);
        EXPECT_EQ(galr().AddElt(f, Fncts::Extension_f(f, true), c.quiet), c.refused) << c.what;
        EXPECT_EQ(galr().ThTabErr, *c.entry ? QStringList{c.entry} : QStringList{}) << c.what;
        // Emptied after each case, so that an entry cannot be carried into the next comparison.
        galr().ThTabErr.clear();
    }
    EXPECT_EQ(list()->rowCount(), 1);
    // A refusal uses up no number.
    EXPECT_EQ(galr().NoElt, 1);
}

TEST_F(AddEltTest, AColonShowsAsASlash)
{
    EXPECT_FALSE(add(tree.file("a:b.jpg")));
    EXPECT_EQ(column(1), QStringList{"a/b"});
    // The purged name drops the colon instead of turning it into a slash.
    EXPECT_EQ(galr().TabNomPurg, QStringList{"ab"});
}

TEST_F(AddEltTest, NamesWithNothingWebSafeAndUnicodeTwinsAreNoDuplicates)
{
    // The same word spelt in two ways: é as one character, or e followed by a combining accent.
    // They look alike but differ as strings.
    const QString nfc = QStringLiteral("caf\u00e9"), nfd = QStringLiteral("cafe\u0301");
    struct Case {
        QString path;
        bool refused;
    };
    // A purged name can be empty, and empty ones are not compared: the first three files share it
    // and are still added. The two spellings of café both purge to cafe, yet are accepted side by
    // side in one folder; from another folder the same name is refused.
    const Case cases[] = {
        {tree.file("写真.jpg"), false},
        {tree.file("東京.png"), false},
        {tree.file("🌅.jpg"), false},
        {tree.file("pics/" + nfc + ".jpg"), false},
        {tree.file("pics/" + nfd + ".jpg"), false}, // its twin beside it
        {tree.file("other/" + nfd + ".jpg"), true}, // the same name in another folder
        {tree.path("pics/" + nfd + ".jpg"), true},  // the same file again
        {tree.file("pics/CAFE.gif"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(add(c.path), c.refused) << c.path.toStdString();
    EXPECT_EQ(galr().TabNomPurg, (QStringList{"", "", "", "cafe", "cafe"}));
    // Both café refusals are listed in the composed spelling, although the files refused carry the
    // decomposed one.
    EXPECT_EQ(galr().ThTabErr, (QStringList{nfc, nfc, "CAFE"}));
}

TEST_F(AddEltTest, OnlyANewImageMeetingAFullListSetsTheMarker)
{
    add(tree.file("kept.jpg"));
    // Set by hand to the limit, which saves making 999 files; the list itself holds one row.
    galr().NoElt = 999;
    EXPECT_TRUE(add(tree.path("kept.jpg")));
    EXPECT_TRUE(add(tree.file("notes.txt")));
    // The duplicate and the text file are refused for what they are, before the limit counts, so
    // the number is untouched. The new image is the one that turns it into the marker -1.
    EXPECT_EQ(galr().NoElt, 999);
    EXPECT_TRUE(add(tree.file("new.jpg")));
    EXPECT_EQ(galr().NoElt, -1);
    EXPECT_EQ(galr().ThTabErr, (QStringList{"kept", "notes.txt", "new"}));
    EXPECT_EQ(list()->rowCount(), 1);
}

TEST_F(AddEltTest, TheErrorListIsJoinedCutAt500CharactersAndEmptied)
{
    const QString ellipsis = Txt_Attente();
    struct Case {
        QStringList entries;
        bool cut;
        QString text;
    };
    // 498 characters and the two of the separator make exactly 500, which is still left whole. One
    // more letter makes 501: the first 500 are kept, then a space and the ellipsis are added, so
    // the result is longer than 500.
    const QString a498(498, 'a');
    const Case cases[] = {
        {{}, true, ""},
        {{"x", "y"}, true, "x, y"},
        {{a498, ""}, true, a498 + ", "},                      // 500 characters
        {{a498, "b"}, true, a498 + ", " + " " + ellipsis},    // 501
        {{a498, "b"}, false, a498 + ", b"},
    };
    for (const Case& c : cases) {
        galr().ThTabErr = c.entries;
        EXPECT_EQ(galr().RetStgErr(c.cut), c.text) << c.entries.join(", ").size();
        // Reading the text empties the list, whether it is cut or not.
        EXPECT_TRUE(galr().ThTabErr.isEmpty());
    }
}

TEST(RetNomAlbPrefix, GivesAndTakesOffTheSavedListsPrefixes)
{
    struct Case {
        const char* text;
        qint8 mode;
        const char* result;
    };
    // Mode -1 removes one leading prefix, whatever its letter case, and needs the space after it:
    // XnValbHolidays stays whole, and a second prefix is kept. Mode 0 returns the text as it is;
    // modes 1 and 2 ignore it and return a bare prefix.
    for (const Case c : {Case{"XnValb Holidays", -1, "Holidays"}, Case{"pathlist Holidays", -1, "Holidays"},
                         Case{"XnValb PathList Holidays", -1, "PathList Holidays"}, Case{"Holidays", -1, "Holidays"},
                         Case{"XnValbHolidays", -1, "XnValbHolidays"}, Case{"PathList ", -1, ""},
                         Case{"XnValb Trip", 0, "XnValb Trip"}, Case{"ignored", 1, "XnValb "},
                         Case{"ignored", 2, "PathList "}})
        EXPECT_EQ(WinGalr::RetNomAlbPrefix(c.text, c.mode), c.result) << c.text << " " << int(c.mode);
    // No fixture prepares this test, so messages left by an earlier one are removed first.
    TestDialogs::current().messages.clear();
    // An unknown mode reports an error but still hands the text back unchanged.
    EXPECT_EQ(WinGalr::RetNomAlbPrefix("Kept", 3), "Kept");
    EXPECT_EQ(TestDialogs::current().messages,
              QStringList{"Error ! Please contact the authors.\nRetNomAlbPrefix, Shouldn't be there !\n"
                          "TampText = 'Kept'\nTampNbre = '3'"});
}

using AddFolderTest = AddFixture;

TEST_F(AddFolderTest, AFolderAddsItsPicturesDepthFirstAndNamesAnEmptyGallery)
{
    // Chosen for its length: purged, it has 54 characters, so the folder name is cut at 50 and
    // loses 2026, while the title keeps everything.
    const QString name = "Été à la plage, avec toute la famille et les amis 2026";
    tree.file(name + "/a.jpg");
    tree.file(name + "/b/c.png");
    tree.file(name + "/d.gif");
    tree.file(name + "/.hidden.jpg");
    tree.file(name + "/x.txt");
    // The answer must be queued before the click, because the dialog takes it while the click is
    // being handled.
    dialogs().fileAnswers << FolderItem(tree.path(name));
    galr().PushButtAddDoss->click();

    ASSERT_EQ(dialogs().fileRequests.size(), 1);
    EXPECT_EQ(dialogs().fileRequests[0].kind, FileDialogKind::Folder);
    EXPECT_EQ(dialogs().fileRequests[0].prompt, Txt_SelectDossier());
    // Folder b is entered in its place between a and d. The hidden picture and the text file are
    // passed over without a message.
    EXPECT_EQ(column(1), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(title(), name);
    EXPECT_EQ(folderName(), QString("Ete_a_la_plage,_avec_toute_la_famille_et_les_amis_2026").left(50));
    EXPECT_EQ(galr().DerFimgSel, FolderItem(tree.path(name)));
    EXPECT_TRUE(dialogs().messageRequests.isEmpty());
    EXPECT_TRUE(sys.beeps.isEmpty());
    EXPECT_TRUE(galr().ThTabErr.isEmpty());
}

TEST_F(AddFolderTest, ADuplicateIsRefusedAndNamedAndASecondFolderLeavesTheTitle)
{
    tree.file("one/A B.jpg");
    tree.file("two/a_b.png");
    tree.file("two/new.bmp");
    dialogs().fileAnswers << FolderItem(tree.path("one")) << FolderItem(tree.path("two"));
    galr().ActButtAddDoss();
    galr().ActButtAddDoss();
    // a_b is refused because A B already purges to the same name, apart from letter case; the rest
    // of the folder is still added.
    EXPECT_EQ(column(1), (QStringList{"A B", "new"}));
    EXPECT_EQ(title(), "one");
    EXPECT_EQ(sys.beeps.size(), 1);
    EXPECT_EQ(sheet(), std::make_pair(filled(Txt_DossPasAjoutes(), "two"), QString("a_b")));
}

TEST_F(AddFolderTest, EveryPictureIsAddedWhateverItsScriptOrTheFormatAPlugInReads)
{
    const QStringList names = {"東京", "大阪", "Москва", "Київ", "Αθήνα", "القاهرة", "서울", "Ｆｕｌｌ", "🌅", "🎉🎈"};
    for (const QString& name : names)
        tree.file("world/" + name + ".jpg");
    QImage webp(8, 8, QImage::Format_RGB32);
    webp.fill(Qt::red);
    // Stops the test if WEBP cannot be written here, since the count below relies on this file.
    ASSERT_TRUE(webp.save(tree.path("world/zz.webp"), "WEBP"));
    tree.file("world/notes.txt");
    dialogs().fileAnswers << FolderItem(tree.path("world"));
    galr().ActButtAddDoss();
    // Names such as 東京 and 大阪 purge to nothing and must not be taken for duplicates of each other.
    // The extra one is the WEBP picture; the text file does not count.
    EXPECT_EQ(list()->rowCount(), names.size() + 1);
    EXPECT_TRUE(column(1).contains("zz"));
    EXPECT_TRUE(dialogs().messageRequests.isEmpty());
    EXPECT_TRUE(sys.beeps.isEmpty());
}

TEST_F(AddFolderTest, AGalleryInsideIsSkippedAndAnUnreadableSubFolderIsNamed)
{
    tree.file("trip/Wood.jpg");
    // The manifest is what marks trip/Trip as a gallery. Were the folder searched, its wood.jpg
    // would clash with Wood.jpg and be named in the sheet.
    tree.file("trip/Trip/" + GalleryManifest::kFileName, "{}");
    tree.file("trip/Trip/picts/wood.jpg");
    tree.file("trip/Trip/anx/ImgPrv.png");
    tree.file("trip/private/secret.jpg");
    const QByteArray locked = QFile::encodeName(tree.path("trip/private"));
    ::chmod(locked.constData(), 0);
    dialogs().fileAnswers << FolderItem(tree.path("trip"));
    {
        // Mode 0 does not keep a privileged process out of a folder, so the add runs with asUser
        // in force, and the block ends it straight afterwards.
        const WithoutFileOverride asUser;
        galr().ActButtAddDoss();
    }
    ::chmod(locked.constData(), 0755);
    EXPECT_EQ(column(1), QStringList{"Wood"});
    EXPECT_EQ(sheet(), std::make_pair(filled(Txt_DossPasAjoutes(), "trip"),
                                      QString("trip/private (%1)").arg(qt_error_string(EACCES))));
}

TEST_F(AddFolderTest, AFolderOfMoreThan999PicturesFillsTheListAndSaysSo)
{
    // Four digits with leading zeros make the order by name the order by number, so p1000 is the
    // first to find the list full.
    for (int i = 1; i <= 1001; ++i)
        tree.file(QString("many/p%1.jpg").arg(i, 4, 10, QChar('0')), {});
    dialogs().fileAnswers << FolderItem(tree.path("many"));
    galr().ActButtAddDoss();
    EXPECT_EQ(list()->rowCount(), 999);
    // The marker -1 does not outlast the command: the number is back at 999.
    EXPECT_EQ(galr().NoElt, 999);
    EXPECT_EQ(galr().TabEltImg.size(), 999);
    EXPECT_EQ(title(), "many");
    EXPECT_EQ(sys.beeps.size(), 1);
    // p1001 is not named, because the add stops at the first picture that finds no room.
    EXPECT_EQ(sheet(), std::make_pair(filled(Txt_DossPasAjoutes(), "many") + "\n" + listFullLine(), QString("p1000")));
    EXPECT_TRUE(galr().ThTabErr.isEmpty());
}

TEST_F(AddFolderTest, AFolderWithoutPicturesSaysSoAndLeavesTheTitle)
{
    tree.file("texts/a.txt");
    dialogs().fileAnswers << FolderItem(tree.path("texts"));
    galr().ActButtAddDoss();
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(title(), GalleryNames::kMyGallery);
    EXPECT_EQ(sys.beeps.size(), 1);
    // The detail is empty: a.txt was skipped quietly and left no entry.
    EXPECT_EQ(sheet(), std::make_pair(filled(Txt_DossVide(), "texts"), QString()));
}

TEST_F(AddFolderTest, ACancelledDialogChangesNothingAndALeftoverErrorListIsReported)
{
    // No answer is queued in this test, which makes the dialog come back as cancelled.
    const FolderItem before = galr().DerFimgSel;
    galr().ThTabErr << "left over";
    galr().ActButtAddDoss();
    EXPECT_EQ(galr().DerFimgSel, before);
    EXPECT_EQ(dialogs().messages,
              QStringList{"Error ! Please contact the authors.\nActButtAddDoss: ThTabErr shoud be empty before begin!"});
    EXPECT_TRUE(galr().ThTabErr.isEmpty());
    EXPECT_TRUE(sys.beeps.isEmpty());
}

TEST_F(AddFolderTest, AChosenFileIsAddedOnceAndRefusedTheSecondTime)
{
    const FolderItem pic(tree.file("p/Sunset.png"));
    dialogs().fileAnswers << pic << pic;
    galr().PushButtAddFich->click();
    ASSERT_EQ(dialogs().fileRequests.size(), 1);
    EXPECT_EQ(dialogs().fileRequests[0].kind, FileDialogKind::Open);
    EXPECT_EQ(dialogs().fileRequests[0].prompt, Txt_SelectFichier());
    EXPECT_EQ(column(1), QStringList{"Sunset"});
    EXPECT_TRUE(sys.beeps.isEmpty());
    // A file add never names the gallery.
    EXPECT_EQ(title(), GalleryNames::kMyGallery);
    galr().ActButtAddFich();
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(sys.beeps.size(), 1);
    // This message has no place for a name, so the refused file appears in the detail alone.
    EXPECT_EQ(sheet(), std::make_pair(Txt_FichPasAjoutes(), QString("Sunset")));
    EXPECT_EQ(galr().DerFimgSel, pic);
}

TEST_F(AddFolderTest, TheGalleryMenuItemsBringTheWindowForwardAndAsk)
{
    MenuCommands::addMenuHandlers();
    app().Event_MenuBarSelected();
    // One answer for two commands: the file command uses it, and the folder command's dialog is
    // then cancelled, which is enough to check what it asked for.
    dialogs().fileAnswers << FolderItem(tree.file("m/one.jpg"));
    EXPECT_TRUE(MenuCommands::GalrChoiFich_Action());
    EXPECT_EQ(current(), "WinGalr");
    EXPECT_EQ(column(1), QStringList{"one"});
    EXPECT_TRUE(MenuCommands::GalrChoiDoss_Action());
    ASSERT_EQ(dialogs().fileRequests.size(), 2);
    EXPECT_EQ(dialogs().fileRequests[1].kind, FileDialogKind::Folder);
}
