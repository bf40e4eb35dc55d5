// The gallery's list exchange: saving the element list as an album or a path
// list, copying its paths, and reading albums, catalogues, path lists and the
// clipboard back, with the question that locates a file that moved.
#include "app/menu_commands.h"
#include "add_fixture.h"
#include "gallery/model/list_formats.h"
#include "shared/fncts_files.h"
#include "shared/fncts_path_forms.h"
#include "shared/fncts_text_pieces.h"
#include "support/fifo_watch.h"
#include "support/file_size_limit.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

using ListFormats::kAlbumHeader;
using ListFormats::kPathListHeader;

// An unreadable file gives a marker and not an empty array, so a comparison can tell a missing
// file from an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The helpers queue the dialog answers first and then call the window's own commands, so each test
// passes through the same code as a user. What the window asked is read back afterwards from the
// recorded requests.
class ListExchangeTest : public AddFixture {
protected:
    void SetUp() override
    {
        AddFixture::SetUp();
        // The last list file belongs to the shared window and outlives a test, so it is set aside
        // here, emptied for a known start and put back in TearDown().
        m_lastList = galr().DerFalbSel;
        galr().DerFalbSel = FolderItem();
        // The clipboard is shared as well; text left by an earlier test could be pasted as paths.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        galr().DerFalbSel = m_lastList;
        AddFixture::TearDown();
    }

    // Image files made in the tree and added to the list, in order.
    QStringList addImages(const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names) {
            paths << tree.file("pics/" + name);
            // A failed add is reported but does not stop the loop, and its path is still returned,
            // so indices into the result match the names passed in.
            EXPECT_FALSE(add(paths.last())) << name.toStdString();
        }
        return paths;
    }
    QStringList elementPaths() const
    {
        QStringList paths;
        for (const FolderItem& f : galr().TabEltImg)
            paths << f.path();
        return paths;
    }
    // Empties the list the way a user would, title back to "My Gallery".
    void clearList()
    {
        galr().PushButtDelList_Pressed();
        // Forgets all dialogs recorded so far, so a later messages() call sees only what comes
        // after the clearing.
        dialogs().clear();
    }
    // Saves in `kind` to `path`, chosen in the save dialog.
    void save(qint8 kind, const QString& path)
    {
        // Replaces any queued answers, so one left over from an earlier step cannot be taken for
        // the save. In the tests below kind 1 writes plain paths, 2 shell-escaped paths, 3 URLs
        // and 4 the album; 0 is one more form of path list.
        dialogs().fileAnswers = {FolderItem(path)};
        galr().ActButtSauvAlb(kind);
    }
    // Saves the list in `kind` as `name` in the tree, empties the list and
    // adds the file back; returns its path.
    QString roundTrip(qint8 kind, const QString& name)
    {
        const QString file = tree.path(name);
        save(kind, file);
        // This also wipes the messages of the save. After a round trip, messages() therefore tells
        // only about the reading.
        clearList();
        addList(file);
        return file;
    }
    // Adds the list file at `path` through the add-list command.
    void addList(const QString& path)
    {
        // The answer has to be queued before the command runs, since the command opens the file
        // dialog straight away.
        dialogs().fileAnswers = {FolderItem(path)};
        galr().ActButtAddAlb();
    }
    void pasteText(const QString& text)
    {
        // The text goes through the real clipboard, so it replaces what a test copied there
        // before.
        QGuiApplication::clipboard()->setText(text);
        galr().PushButtAddPressPap_Pressed();
    }
    QStringList messages() const
    {
        QStringList out;
        for (const MessageRequest& r : TestDialogs::current().messageRequests)
            out << r.message;
        return out;
    }

private:
    FolderItem m_lastList;
};

} // namespace

TEST_F(ListExchangeTest, AnAlbumIsItsHeaderOneLinePerElementAndItsClosingLine)
{
    const QStringList paths = addImages({"a.jpg", "b c.png"});
    // Kind 4 is the album; the name suggested for it is a prefix, the gallery title and the
    // extension.
    save(4, tree.path("x.filelist"));
    ASSERT_EQ(dialogs().fileRequests.size(), 1);
    EXPECT_EQ(dialogs().fileRequests[0].kind, FileDialogKind::Save);
    EXPECT_EQ(dialogs().fileRequests[0].suggestedName, "XnValb My Gallery.filelist");
    // Slashes are kept and everything else that a URL reserves is percent-encoded: "b c.png" is
    // written as "b%20c.png".
    const QByteArray expected = kAlbumHeader.toUtf8() + "\n    <file uri=\"bridge:fs:file://"
                                + QUrl::toPercentEncoding(paths[0], "/") + "\"/>\n    <file uri=\"bridge:fs:file://"
                                + QUrl::toPercentEncoding(paths[1], "/") + "\"/>\n</arbitrary_collection>\n";
    EXPECT_EQ(bytesOf(tree.path("x.filelist")), expected);
    EXPECT_TRUE(dialogs().messageRequests.isEmpty());
}

TEST_F(ListExchangeTest, AListTheDiskRefusesIsReportedWithTheSystemsReason)
{
    addImages({"a.jpg", "b.jpg"});
    {
        // The list is longer than 16 bytes, so writing it fails with EFBIG. The limit is confined
        // to this scope so that the checks below run without it.
        const FileSizeLimit full(16);
        save(1, tree.path("n.txt"));
    }
    ASSERT_EQ(dialogs().messageRequests.size(), 1);
    EXPECT_EQ(dialogs().messageRequests[0].message, Localisation::Txt_ErreurEnreg());
    EXPECT_EQ(dialogs().messageRequests[0].explanation, QString::fromLocal8Bit(strerror(EFBIG)));
    // The failed save must not leave a cut-off list behind.
    EXPECT_FALSE(QFileInfo::exists(tree.path("n.txt")));
}

TEST_F(ListExchangeTest, APathListIsItsHeaderAndOneLinePerElementWhateverIsSelected)
{
    const QStringList paths = addImages({"a.jpg", "b.jpg"});
    // Selecting one row must not narrow what is saved; copying to the clipboard, in contrast, does
    // follow the selection.
    list()->topLevelItem(1)->setSelected(true);
    save(1, tree.path("n.txt"));
    EXPECT_EQ(dialogs().fileRequests[0].suggestedName, "PathList My Gallery.txt");
    EXPECT_EQ(bytesOf(tree.path("n.txt")), (kPathListHeader + '\n' + paths.join('\n') + '\n').toUtf8());
}

TEST_F(ListExchangeTest, TheKeysHeldOnTheSaveButtonPickTheForm)
{
    const QString path = addImages({"a b.jpg"})[0];
    const FolderItem item(path);
    struct Case {
        Qt::KeyboardModifiers keys;
        QString line;
    };
    // Each row pairs the held keys with the line expected for the single element. The name has a
    // space in it, so the escaped and URL forms differ from the plain path.
    const Case cases[] = {
        {Qt::AltModifier | Qt::ShiftModifier, Fncts::AbsPath_f(item, true)}, // whatever the list shows
        {Qt::ShiftModifier, path},
        {Qt::AltModifier, Fncts::shellEscaped(path)},
        {Qt::MetaModifier, Fncts::pathForm(item, Fncts::PathForm::Url)},
        {Qt::NoModifier, ListFormats::albumLine(Fncts::pathForm(item, Fncts::PathForm::Url))},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString file = tree.path(QString("k%1").arg(n++));
        dialogs().fileAnswers = {FolderItem(file)};
        QTest::mouseClick(galr().PushButtSauvAlb, Qt::LeftButton, c.keys);
        // The chosen names k0 to k4 have no extension, so the written file is found under the one
        // its kind adds: the album's for a plain click, .txt for the rest.
        const QString ext = c.keys == Qt::NoModifier ? ".filelist" : ".txt";
        // Both headers take up one line, so index 1 is the first element in either format. value()
        // gives an empty string when the file is too short, where an index would go out of range.
        EXPECT_EQ(QString::fromUtf8(bytesOf(file + ext)).split('\n').value(1), c.line) << int(c.keys);
    }
}

TEST_F(ListExchangeTest, TheChosenNameGetsTheKindsExtensionUnlessItHasIt)
{
    addImages({"a.jpg"});
    struct Case {
        const char* chosen;
        const char* written;
    };
    // A foreign extension is kept and added to, not replaced: a.doc becomes a.doc.txt. Case is
    // ignored for a matching one, and a bare ".txt" counts as a name that still lacks its
    // extension.
    for (const Case c : {Case{"a.doc", "a.doc.txt"}, Case{"b.TXT", "b.TXT"}, Case{"c", "c.txt"},
                         Case{".txt", ".txt.txt"}}) {
        save(0, tree.path(c.chosen));
        EXPECT_TRUE(QFile::exists(tree.path(c.written))) << c.chosen;
    }
    // The extension must be the one for this kind: .txt is right for a path list but not for an
    // album.
    save(4, tree.path("album.txt"));
    EXPECT_TRUE(QFile::exists(tree.path("album.txt.filelist")));
}

TEST_F(ListExchangeTest, ACompletedNameThatExistsIsAskedAboutAndAFolderIsNeverReplaced)
{
    addImages({"a.jpg"});
    const QString existing = tree.file("old.txt", "keep\n");
    // The name chosen in the dialog is "old", which does not exist. Only the completed name
    // old.txt does, so the window has to ask the question itself.
    save(0, tree.path("old"));
    ASSERT_EQ(dialogs().messageRequests.size(), 1);
    EXPECT_EQ(dialogs().messageRequests[0].message, Fncts::filledText(Localisation::Txt_NomExisteRempl(), "old.txt"));
    EXPECT_EQ(dialogs().messageRequests[0].discarding, MessageAnswer::Action) << "Return and Esc keep the file";
    EXPECT_EQ(bytesOf(existing), "keep\n"); // the question was cancelled

    dialogs().clear();
    // The same save again, this time with the replacement confirmed.
    dialogs().messageAnswers = {MessageAnswer::Action};
    save(0, tree.path("old"));
    EXPECT_TRUE(bytesOf(existing).startsWith(kPathListHeader.toUtf8()));

    // A folder at the completed name is never replaced.
    dialogs().clear();
    // Creating a file inside it makes dir.txt a folder, which is then in the way of the completed
    // name.
    tree.file("dir.txt/inside.jpg");
    dialogs().messageAnswers = {MessageAnswer::Action};
    save(0, tree.path("dir"));
    // Even a confirmed replacement is turned down when the target is a folder: the question comes
    // first, then the refusal.
    EXPECT_EQ(messages(), QStringList({Fncts::filledText(Localisation::Txt_NomExisteRempl(), "dir.txt"),
                                       Localisation::Txt_Rempl_Imposs()}));
    EXPECT_TRUE(QFile::exists(tree.path("dir.txt/inside.jpg")));
}

TEST_F(ListExchangeTest, GoneFilesAndNamesThatWouldBreakALineAreLeftOutAndNamed)
{
    // Of these four, one will be gone from the disk and two hold a line feed or a tab, which a
    // list read line by line cannot carry in the shell form.
    const QStringList paths = addImages({"a.jpg", "gone.jpg", "two\nlines.jpg", "tab\there.jpg"});
    QFile::remove(paths[1]);
    save(2, tree.path("s.txt"));
    // The gone file and the names this form cannot hold are told apart.
    ASSERT_EQ(dialogs().messageRequests.size(), 2);
    EXPECT_EQ(dialogs().messageRequests[0].message, Localisation::Txt_ErrFichListe());
    EXPECT_EQ(dialogs().messageRequests[0].explanation, "gone");
    EXPECT_EQ(dialogs().messageRequests[1].message, Localisation::Txt_NomsHorsFormeListe());
    EXPECT_EQ(dialogs().messageRequests[1].explanation, "two\nlines, tab\there");
    EXPECT_EQ(bytesOf(tree.path("s.txt")), (kPathListHeader + '\n' + Fncts::shellEscaped(paths[0]) + '\n').toUtf8());
    EXPECT_TRUE(galr().ThTabErr.isEmpty());
    // Leaving elements out of the file does not remove their rows from the list.
    EXPECT_EQ(list()->rowCount(), 4);

    // A URL holds the line feed and the tab escaped: those elements are written.
    dialogs().clear();
    save(3, tree.path("u.txt"));
    ASSERT_EQ(dialogs().messageRequests.size(), 1);
    EXPECT_EQ(dialogs().messageRequests[0].explanation, "gone");
    // Four line feeds: one for the header and one for each of the three elements whose file still
    // exists.
    EXPECT_EQ(bytesOf(tree.path("u.txt")).count('\n'), 4);
}

TEST_F(ListExchangeTest, EverythingGoneSavesNothingAndAnEmptyListAsksNothing)
{
    // With no elements the command returns before any dialog, so there is neither a file request
    // nor a message.
    galr().ActButtSauvAlb(4);
    EXPECT_TRUE(dialogs().fileRequests.isEmpty());
    EXPECT_TRUE(dialogs().messageRequests.isEmpty());

    // With its only file gone there is nothing to write, so the loss is reported and the save
    // dialog is not opened.
    QFile::remove(addImages({"a.jpg"})[0]);
    galr().ActButtSauvAlb(4);
    EXPECT_EQ(messages(), QStringList({Localisation::Txt_ErrFichListe()}));
    EXPECT_TRUE(dialogs().fileRequests.isEmpty());
}

TEST_F(ListExchangeTest, CopyingPutsTheChosenPathsOnTheClipboardWithoutAFinalLineFeed)
{
    const QStringList paths = addImages({"a.jpg", "b c.jpg", "d.jpg"});
    galr().PushButtPressPapList->setEnabled(true);
    // Clicks with the given keys and returns what the clipboard holds afterwards. If the click
    // copies nothing, that is the text from before.
    const auto click = [](Qt::KeyboardModifiers keys) {
        QTest::mouseClick(galr().PushButtPressPapList, Qt::LeftButton, keys);
        return QGuiApplication::clipboard()->text();
    };
    EXPECT_EQ(click(Qt::ShiftModifier), paths.join('\n'));
    QStringList absolute; // the list shows native paths; the absolute form is the list's own
    for (const QString& p : paths)
        absolute << Fncts::AbsPath_f(FolderItem(p), true);
    EXPECT_EQ(click(Qt::NoModifier), absolute.join('\n'));
    EXPECT_EQ(column(5), paths);
    // From here on one row is selected, and only its path is copied; the clicks before this had no
    // selection and copied all three.
    list()->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(click(Qt::AltModifier), Fncts::shellEscaped(paths[1]));
    EXPECT_EQ(click(Qt::MetaModifier), Fncts::pathForm(FolderItem(paths[1]), Fncts::PathForm::Url));
    EXPECT_EQ(click(Qt::AltModifier | Qt::ShiftModifier), paths[1]);

    // Ctrl+Alt only gives the columns their design widths back.
    list()->setColumnWidths("90,90,90,90,90,*,0");
    QGuiApplication::clipboard()->setText("kept");
    EXPECT_EQ(click(Qt::ControlModifier | Qt::AltModifier), "kept");
    EXPECT_EQ(list()->ColumnWidths(), galr().DefLargeColListFimg);
    // The window system keeps the last click's keys: none for the next test.
    click(Qt::NoModifier);
}

TEST_F(ListExchangeTest, EveryFormReadsBackAsTheSameFilesAndTheTitleWithoutItsPrefix)
{
    // Each name strains some form: spaces and ampersands for URLs and XML, quotes for attributes
    // and the shell, composed and decomposed accents for any normalising step, and shell
    // substitutions that must stay plain text.
    const QStringList names = {"a b.jpg", "R&D <1>.jpg", "it's \"q\".jpg", QStringLiteral("\u00e9t\u00e9.jpg"),
                               QStringLiteral("nfd e\u0301.jpg"), "$(x) `y`.jpg"};
    const QStringList paths = addImages(names);
    for (qint8 kind = 0; kind <= 4; ++kind) {
        const QString file =
            roundTrip(kind, kind == 4 ? "XnValb Trip & Co.filelist" : QString("PathList Trip %1.txt").arg(kind));
        EXPECT_EQ(elementPaths(), paths) << int(kind);
        EXPECT_EQ(galr().TxtFieldTitreGal->text(), kind == 4 ? "Trip & Co" : QString("Trip %1").arg(kind));
        EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
        EXPECT_EQ(galr().DerFalbSel.path(), file);
    }
}

TEST_F(ListExchangeTest, UnicodeTwinsStayTwoFilesThroughEveryFormAndTheirFolder)
{
    // The two names look alike but differ in code points, an accented letter against a plain one
    // with a combining accent, and so name two files. A form that normalised them would bring one
    // file back twice.
    const QStringList paths = addImages({QStringLiteral("caf\u00e9.jpg"), QStringLiteral("cafe\u0301.jpg")});
    for (qint8 kind = 0; kind <= 4; ++kind) {
        roundTrip(kind, kind == 4 ? "XnValb Twins.filelist" : QString("PathList Twins %1.txt").arg(kind));
        EXPECT_EQ(elementPaths(), paths) << int(kind);
        EXPECT_TRUE(messages().isEmpty()) << int(kind) << messages().join('|').toStdString();
    }
    clearList();
    dialogs().fileAnswers = {FolderItem(tree.path("pics"))};
    galr().ActButtAddDoss();
    // Both lists are sorted because the order in which the folder yields the twins is not what is
    // tested.
    QStringList added = elementPaths(), expected = paths;
    added.sort();
    expected.sort();
    EXPECT_EQ(added, expected);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(ListExchangeTest, HostileNamesComeBackAsTheSameFilesThroughEveryFormAndTheClipboard)
{
    // Each photo has a look-alike beside it that a lossy form would bring
    // back instead: its NFC twin, the name a shell reading of the backslash
    // makes, and the replacement character of a lost noncharacter.
    tree.file(QStringLiteral("pics/r\u00e9sum\u00e9.jpg"));
    tree.file("pics/ab.jpg");
    tree.file(QStringLiteral("pics/x\ufffd\ufffd.jpg"));
    // Besides the accents and the backslash these hold Unicode noncharacters, one of them beyond
    // 16 bits and so stored as two QString units.
    const QStringList paths = addImages({QStringLiteral("re\u0301sume\u0301.jpg"), "a\\b.jpg",
                                         QStringLiteral("x\uffff\ufffe.jpg"), QStringLiteral("y\ufdd0.jpg"),
                                         QStringLiteral("z") + QString::fromUcs4(U"\U0001FFFF") + ".jpg"});
    for (qint8 kind = 0; kind <= 4; ++kind) {
        roundTrip(kind, kind == 4 ? "XnValb Trip.filelist" : QString("PathList Trip %1.txt").arg(kind));
        EXPECT_EQ(elementPaths(), paths) << int(kind);
        EXPECT_TRUE(messages().isEmpty()) << int(kind) << messages().join('|').toStdString();
    }
    galr().PushButtPressPapList->setEnabled(true);
    // The keys choose the copied form; all four must paste back as the same files.
    for (Qt::KeyboardModifiers keys : {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier, Qt::MetaModifier}) {
        QTest::mouseClick(galr().PushButtPressPapList, Qt::LeftButton, keys);
        // Taken before the list is cleared, and then put back through pasteText(), so the paste
        // works on exactly the text the button produced.
        const QString copied = QGuiApplication::clipboard()->text();
        clearList();
        pasteText(copied);
        EXPECT_EQ(elementPaths(), paths) << copied.toStdString();
        EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    }
    // The loop's last click held Meta; a plain click leaves no key behind for the next test.
    QTest::mouseClick(galr().PushButtPressPapList, Qt::LeftButton);
}

TEST_F(ListExchangeTest, TheReadersTableOfLineForms)
{
    const QString indented = tree.file("pics/indented.jpg");
    const QString tabbed = tree.file("pics/tabbed.jpg");
    const QString upper = tree.file("pics/upper.jpg");
    const QString trailing = tree.file("pics/trailing.jpg");
    // Covers several rules at once: CR LF, a lone CR and a lone LF each end a line, leading blanks
    // are dropped, a tab ends the path and what follows is ignored, and the URL scheme may be in
    // capitals.
    pasteText(kPathListHeader + "\r\n  " + indented + "\r\n" + tabbed + "\tcomment\r" + "FILE://"
              + QUrl::toPercentEncoding(upper, "/") + "\n" + trailing + "  ");
    EXPECT_EQ(elementPaths(), QStringList({indented, tabbed, upper}));
    // Trailing blanks stay part of the path, which then names no file.
    EXPECT_EQ(messages(), QStringList({Localisation::Txt_FichPlusLocalis(), Localisation::Txt_PressPapPasAjoutes()}));
    EXPECT_EQ(dialogs().messageRequests[0].explanation, trailing + "  ");
    // No title is taken from the clipboard.
    EXPECT_EQ(galr().TxtFieldTitreGal->text(), "My Gallery");
}

TEST_F(ListExchangeTest, ABareNameAndAnAttributeAfterTheFileNameAskWhereTheFileIs)
{
    // The rating attribute stands on the same line after the file name. The reader takes the text
    // up to the last quote, so the path it gets also holds the start of that attribute and names
    // no file.
    const QString catalogue =
        tree.file("c.xml", ("<File filename=\"" + tree.file("pics/a.jpg") + "\" rating=\"3\">\n").toUtf8());
    addList(catalogue);
    pasteText("a.jpg");
    // Two inputs with two requests each: the question where the file is, then the report that it
    // was not added. The first pair belongs to the catalogue, the second to the pasted bare name.
    ASSERT_EQ(dialogs().messageRequests.size(), 4);
    const MessageRequest& q = dialogs().messageRequests[0];
    EXPECT_EQ(q.message, Localisation::Txt_FichPlusLocalis());
    EXPECT_EQ(q.explanation, tree.path("pics/a.jpg") + "\" rating=\"3");
    EXPECT_EQ(q.actionCaption, Localisation::Btn_Localiser());
    EXPECT_EQ(q.cancelCaption, Localisation::Btn_NePasLocaliser());
    EXPECT_EQ(q.alternateCaption, Localisation::Btn_NePlusDemand());
    EXPECT_EQ(dialogs().messageRequests[1].message, Fncts::filledText(Localisation::Txt_AlbPasAjoutes(), "c"));
    EXPECT_EQ(dialogs().messageRequests[2].explanation, "a.jpg");
    EXPECT_EQ(dialogs().messageRequests[3].message, Localisation::Txt_PressPapPasAjoutes());
    EXPECT_EQ(galr().NoElt, 0);
}

TEST_F(ListExchangeTest, DoNotAskAgainSkipsTheLaterQuestionsButNotTheLaterFiles)
{
    const QString good = tree.file("pics/good.jpg");
    // A single answer is queued because only gone1.jpg may raise the question. A second question
    // would show up in messages().
    dialogs().messageAnswers = {MessageAnswer::Alternate};
    pasteText(tree.path("gone1.jpg") + '\n' + tree.path("gone2.jpg") + '\n' + good);
    EXPECT_EQ(messages(), QStringList({Localisation::Txt_FichPlusLocalis(), Localisation::Txt_PressPapPasAjoutes()}));
    // gone2.jpg is listed although it was not asked about: the answer silences the question, not
    // the report, and the reading goes on to the good file.
    EXPECT_EQ(dialogs().messageRequests[1].explanation, "gone1.jpg, gone2.jpg");
    EXPECT_EQ(elementPaths(), QStringList({good}));
}

TEST_F(ListExchangeTest, LocatingAMovedFileAddsTheChosenReplacement)
{
    // The old folder exists without the file, so the file dialog can open there, where the user
    // last had the picture.
    tree.folder("old");
    const QString moved = tree.file("new/moved.jpg");
    dialogs().messageAnswers = {MessageAnswer::Action};
    dialogs().fileAnswers = {FolderItem(moved)};
    pasteText(tree.path("old/moved.jpg"));
    ASSERT_EQ(dialogs().fileRequests.size(), 1);
    EXPECT_EQ(dialogs().fileRequests[0].initialFolder.path(), tree.path("old"));
    EXPECT_EQ(elementPaths(), QStringList({moved}));
    // A located file counts as added: there is no closing report, and the error array stays empty.
    EXPECT_EQ(messages(), QStringList({Localisation::Txt_FichPlusLocalis()}));
    EXPECT_TRUE(galr().ThTabErr.isEmpty());
}

TEST_F(ListExchangeTest, LocateThenCancelOnTheFirstLineStillCountsItAsNotAdded)
{
    // The first line names no file and holds no dot, like a header.
    ASSERT_FALSE(tree.path("nodot").contains('.'));
    // The first answer asks to locate the file, but no file answer is queued, so that dialog is
    // cancelled and the question returns. The second answer then gives up.
    dialogs().messageAnswers = {MessageAnswer::Action, MessageAnswer::Cancel};
    pasteText(tree.path("nodot"));
    EXPECT_EQ(messages(), QStringList({Localisation::Txt_FichPlusLocalis(), Localisation::Txt_FichPlusLocalis(),
                                       Localisation::Txt_PressPapPasAjoutes()}));
    // A header alone, or blank lines, is an empty clipboard.
    dialogs().clear();
    // The header is recognised and skipped, and lines of blanks do not count as paths, so nothing
    // is left to read.
    pasteText(kPathListHeader + "\n\n  \n");
    EXPECT_EQ(messages(), QStringList({Localisation::Txt_PressPapVide()}));
    // So is a picture.
    dialogs().clear();
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    galr().PushButtAddPressPap_Pressed();
    EXPECT_EQ(messages(), QStringList({Localisation::Txt_PressPapVide()}));
}

TEST_F(ListExchangeTest, TheOutsideViewersAlbumAndCatalogueAreRead)
{
    const QString a = tree.file("pics/R&D a.jpg");
    const QString b = tree.file(QStringLiteral("pics/\u00e9t\u00e9.png"));
    const QString c = tree.file("pics/c.jpg");
    // The ampersand is kept out of the percent-encoding on purpose, so that it reaches the album
    // as an XML entity and the reader has to undo both layers.
    const QByteArray url = "file://" + QUrl::toPercentEncoding(a, "/&");
    // Unlike the window's own albums, this one has CR LF line ends, tabs as indentation and a
    // header of two lines.
    const QByteArray album = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<arbitrary_collection version=\"1\">\r\n"
                             "\t<file uri=\"bridge:fs:"
                             + QByteArray(url).replace("&", "&amp;") + "\"/>\r\n"
                             "\t<file uri=\"bridge:fs:file://" + QUrl::toPercentEncoding(b, "/") + "\"/>\r\n"
                             "</arbitrary_collection>\r\n";
    addList(tree.file("Holiday.filelist", album));
    EXPECT_EQ(elementPaths(), QStringList({a, b}));
    EXPECT_EQ(galr().TxtFieldTitreGal->text(), "Holiday");

    const QByteArray catalogue = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Catalog>\n  <Files>\n"
                                 "    <File filename=\""
                                 + c.toUtf8() + "\">\n    </File>\n  </Files>\n</Catalog>\n";
    // The extension is in capitals and must still be recognised.
    addList(tree.file("cat.XML", catalogue));
    EXPECT_EQ(elementPaths(), QStringList({a, b, c}));
    // The list already had rows when the catalogue was added, so the title from the album stays.
    EXPECT_EQ(galr().TxtFieldTitreGal->text(), "Holiday");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ListExchangeTest, ADroppedAlbumFillsAnEmptyListAndTakesItsTitleAsTheAddButtonDoes)
{
    addImages({"a.jpg", "b.jpg"});
    const QString album = tree.path("XnValb Summer.filelist");
    save(4, album);
    // Column 5 holds the paths; it is kept before the clearing, to compare both ways of reading
    // with the original rows.
    const QStringList rows = column(5);
    clearList();

    galr().ListBoxFimg_DropObject({FolderItem(album)});
    EXPECT_EQ(column(5), rows);
    EXPECT_EQ(galr().TxtFieldTitreGal->text(), "Summer");
    // The folder name follows the title taken from the album.
    EXPECT_EQ(galr().TxtFieldDossGal->text(), "Summer");
    EXPECT_EQ(galr().DerFalbSel.path(), album);
    EXPECT_TRUE(messages().isEmpty());

    // Clearing resets the title as well, so the second check cannot pass on what the drop left.
    clearList();
    addList(album);
    EXPECT_EQ(column(5), rows);
    EXPECT_EQ(galr().TxtFieldTitreGal->text(), "Summer");
}

TEST_F(ListExchangeTest, TheFileMenuSavesAndAddsLists)
{
    MenuCommands::addMenuHandlers();
    const QStringList paths = addImages({"a.jpg"});
    dialogs().fileAnswers = {FolderItem(tree.path("m.txt"))};
    // The items take their enabled state when the menu bar is selected, so this has to come before
    // trigger(), which does nothing on a disabled action.
    App::instance().Event_MenuBarSelected();
    MenuBar1::instance().lookup("GalrSauvLtxtUrl")->trigger();
    EXPECT_EQ(bytesOf(tree.path("m.txt")),
              (kPathListHeader + '\n' + Fncts::pathForm(FolderItem(paths[0]), Fncts::PathForm::Url) + '\n').toUtf8());

    clearList();
    dialogs().fileAnswers = {FolderItem(tree.path("m.txt"))};
    App::instance().Event_MenuBarSelected();
    MenuBar1::instance().lookup("GalrChoiAlb")->trigger();
    EXPECT_EQ(elementPaths(), paths);

    // Disabled, they do nothing.
    Fncts::DrapMenu = false;
    // Sent again so that the items pick up the lowered flag.
    App::instance().Event_MenuBarSelected();
    for (const char* item : {"GalrChoiAlb", "GalrSauvAlb", "GalrSauvLtxtAbs", "GalrSauvLtxtNat", "GalrSauvLtxtShl",
                             "GalrSauvLtxtUrl"})
        EXPECT_FALSE(MenuBar1::instance().lookup(item)->isEnabled()) << item;
}

TEST_F(ListExchangeTest, AFifoGivenAsAListIsNamedAndNeverWaitedOn)
{
    const QString fifo = tree.path("XnValb Pipe.filelist");
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that tried
    // would hang the window. The watch stands by during both attempts and tells whether one was
    // made.
    const FifoWatch watch(fifo);
    // The reason gives the file's full name, whereas the message of the add command uses the name
    // without its extension.
    const QString reason = "XnValb Pipe.filelist (" + Localisation::Txt_EstTube() + ")";
    addList(fifo);
    // The drop takes the same list file by another route and has to give the same reason, under
    // its own message.
    galr().ListBoxFimg_DropObject({FolderItem(fifo)});
    EXPECT_FALSE(watch.caught());
    ASSERT_EQ(dialogs().messageRequests.size(), 2);
    EXPECT_EQ(dialogs().messageRequests[0].message,
              Fncts::filledText(Localisation::Txt_AlbPasAjoutes(), "XnValb Pipe"));
    EXPECT_EQ(dialogs().messageRequests[1].message, Localisation::Txt_FichPasAjoutes());
    for (const MessageRequest& r : dialogs().messageRequests)
        EXPECT_EQ(r.explanation, reason);
    EXPECT_EQ(galr().NoElt, 0);
}
