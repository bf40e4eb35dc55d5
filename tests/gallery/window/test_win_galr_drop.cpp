// Dropping files and folders from outside onto the element list, and the
// highlight that covers the list during the drag.
#include "add_fixture.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/drop_highlight.h"
#include "shared/localisation.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>

using namespace Localisation;

namespace {

// Local paths come first in the URL list, web addresses after them. The caller owns the result,
// and the events below keep only a pointer to it, so it must outlive them; a temporary passed to
// enter() or drop() lasts until the call is over.
std::unique_ptr<QMimeData> urls(const QStringList& paths, const QStringList& webAddresses = {})
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> list;
    for (const QString& p : paths)
        list << QUrl::fromLocalFile(p);
    for (const QString& w : webAddresses)
        list << QUrl(w);
    data->setUrls(list);
    return data;
}

// Events go to the viewport because that is the child of the list that lies under the pointer, as
// the childAt() check in the highlight test confirms.
QWidget* target() { return WinGalr::instance().ListBoxFimg->viewport(); }

// A drag from another application entering the list; whether it was taken.
bool enter(const QMimeData& data)
{
    QDragEnterEvent e(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target(), &e);
    return e.isAccepted();
}

void leave()
{
    QDragLeaveEvent e;
    QCoreApplication::sendEvent(target(), &e);
}

// Enters and drops, then lets the handed-over drop run.
void drop(const QMimeData& data)
{
    // The answer is ignored, so the drop is sent even when the drag was refused, which lets a test
    // check that such a drop has no effect.
    enter(data);
    QDropEvent e(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target(), &e);
    // The drop handler passes the work on to the event loop, so without this the rows would not be
    // there yet when the test looks.
    QCoreApplication::processEvents();
}

} // namespace

class DropTest : public AddFixture {
protected:
    // Ends a drag that a test left in progress, so the highlight of the shared window does not
    // stay shown for the next test. It runs before the base class takes its own things down.
    void TearDown() override
    {
        galr().ListBoxFimg_DragExit();
        AddFixture::TearDown();
    }
    static Canvas* highlight() { return galr().CanvDrag; }
    // Parked means both hidden and back at the fixed geometry; a highlight that is only hidden
    // would still fail.
    static void expectParked()
    {
        EXPECT_FALSE(highlight()->isVisible());
        EXPECT_EQ(highlight()->geometry(), DropHighlight::kParked);
    }
};

TEST_F(DropTest, AnAcceptableDragShowsTheHighlightOverTheListUntilItLeaves)
{
    tree.file("f/a.jpg");
    tree.file("plain");
    EXPECT_FALSE(enter(*urls({tree.path("plain")})));
    expectParked();
    // One acceptable item is enough: the same file that was refused on its own is now let in
    // beside a picture.
    EXPECT_TRUE(enter(*urls({tree.path("plain"), tree.path("f/a.jpg")})));
    EXPECT_TRUE(highlight()->isVisible());
    EXPECT_EQ(highlight()->geometry(), list()->geometry());
    // The drag still reaches the list under it.
    EXPECT_EQ(galr().centralWidget()->childAt(list()->geometry().center()), target());
    // It follows the list when the window grows.
    setContentSize(WinGalr::kDesignSize + QSize(60, 40));
    EXPECT_EQ(highlight()->geometry(), list()->geometry());

    // Drawn dark and translucent over the list, with rounded corners.
    const QImage under = list()->grab().toImage();
    // The list's own grab lacks the highlight, while the central widget's grab of the same
    // rectangle includes it, so the two images differ by the highlight alone.
    const QImage shown = galr().centralWidget()->grab(list()->geometry()).toImage();
    const QPoint middle(shown.width() / 2, shown.height() / 2);
    const QColor before = under.pixelColor(middle), after = shown.pixelColor(middle);
    // The highlight leaves about 70% of the brightness below it: a channel at 200 must come out
    // near 140, give or take 3.
    EXPECT_NEAR(after.red(), before.red() * 0.7, 3);
    EXPECT_NEAR(after.green(), before.green() * 0.7, 3);
    // The corner pixel lies outside the rounded shape and must show the list unchanged.
    EXPECT_EQ(shown.pixelColor(0, 0), under.pixelColor(0, 0));

    leave();
    expectParked();
    EXPECT_TRUE(enter(*urls({tree.path("f")})));
    // The window is resized in mid-drag, while the highlight follows the list, so that leaving has
    // to bring it back from a changed geometry.
    setContentSize(WinGalr::kDesignSize);
    leave();
    expectParked();
    // Parked, it stays at its place whatever the window's size.
    setContentSize(WinGalr::kDesignSize + QSize(60, 40));
    expectParked();
}

TEST_F(DropTest, DroppedFilesAreTakenAsACopyNeverMovedAway)
{
    tree.file("a.jpg");
    const auto data = urls({tree.path("a.jpg")});
    // Like enter(), but with the offered actions as a parameter and the chosen action in the
    // result, since being accepted does not tell which action was taken.
    const auto enterWith = [&](Qt::DropActions offered) {
        QDragEnterEvent e(QPoint(20, 20), offered, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target(), &e);
        return std::make_pair(e.isAccepted(), e.dropAction());
    };
    // Copy is chosen even though a move is offered too; without a copy on offer, the next case
    // falls back to a link.
    EXPECT_EQ(enterWith(Qt::MoveAction | Qt::CopyAction), std::make_pair(true, Qt::CopyAction));
    leave();
    EXPECT_EQ(enterWith(Qt::MoveAction | Qt::LinkAction), std::make_pair(true, Qt::LinkAction));
    leave();
    // A source that sees a move may delete its file afterwards, so a drag that offers nothing else
    // is refused.
    EXPECT_FALSE(enterWith(Qt::MoveAction).first);
    expectParked();
}

TEST_F(DropTest, ABusyWindowRefusesTheDragAndADropThatComesAnywayOnlyBeeps)
{
    tree.file("a.jpg");
    // Disabling this one button is enough to make the window count as busy for drags.
    galr().PushButtAddFich->setEnabled(false);
    EXPECT_FALSE(enter(*urls({tree.path("a.jpg")})));
    expectParked();
    // Calls the handler directly, skipping the drag's own refusal, as when the window turns busy
    // between the enter and the drop.
    galr().ListBoxFimg_DropObject({FolderItem(tree.path("a.jpg"))});
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(sys.beeps.size(), 1);
    EXPECT_TRUE(dialogs().messageRequests.isEmpty());
}

TEST_F(DropTest, DroppedFoldersAndFilesGiveTheRowsOfTheAddButtonsAndNameTheGalleryAfterTheFolder)
{
    tree.file("loose.png");
    tree.file("Trip/b.jpg");
    tree.file("Trip/sub/c.jpg");
    tree.file("Trip/.hidden.jpg");
    tree.file("Trip/x.txt");
    tree.file("Other/d.jpg");
    drop(*urls({tree.path("loose.png"), tree.path("Trip"), tree.path("Other")}));
    expectParked();
    const QStringList dropped = column(1);
    // Trip gives b and, from its subfolder, c. The hidden picture and the text file in it are left
    // out without a beep or a message, unlike a refused file that is dropped by itself.
    EXPECT_EQ(dropped, (QStringList{"loose", "b", "c", "d"}));
    // The name comes from the first folder, although a file was dropped before it and another
    // folder after it.
    EXPECT_EQ(title(), "Trip");
    EXPECT_EQ(folderName(), "Trip");
    EXPECT_TRUE(sys.beeps.isEmpty());
    EXPECT_TRUE(dialogs().messageRequests.isEmpty());
    // DerFimgSel ends on the last item dropped.
    EXPECT_EQ(galr().DerFimgSel, FolderItem(tree.path("Other")));

    // The same through the buttons.
    galr().PushButtDelList->click();
    dialogs().fileAnswers << FolderItem(tree.path("loose.png")) << FolderItem(tree.path("Trip"))
                          << FolderItem(tree.path("Other"));
    galr().ActButtAddFich();
    galr().ActButtAddDoss();
    galr().ActButtAddDoss();
    EXPECT_EQ(column(1), dropped);
}

TEST_F(DropTest, RefusedAndMissingItemsAreReportedAndAFullListStopsTheDrop)
{
    tree.file("a.jpg");
    // Shares the name a with a.jpg once the extension is off, and is refused for that.
    tree.file("again/a.png");
    tree.file("notes.doc");
    tree.link("dangling.jpg", tree.path("nowhere.jpg"));
    drop(*urls({tree.path("a.jpg"), tree.path("again/a.png"), tree.path("notes.doc"), tree.path("dangling.jpg")}));
    EXPECT_EQ(column(1), QStringList{"a"});
    EXPECT_EQ(sys.beeps.size(), 1);
    // The second a appears without its extension, notes.doc with it; the dangling link is not in
    // the text.
    EXPECT_EQ(sheet(), std::make_pair(Txt_FichPasAjoutes(), QString("a, notes.doc")));
    // Images only onto an empty list: the title stays.
    EXPECT_EQ(title(), GalleryNames::kMyGallery);

    dialogs().clear();
    // Makes the list count as full although it has one row. The drop then stops at b, so c is
    // neither added nor named in the report.
    galr().NoElt = 999;
    galr().ListBoxFimg_DropObject({FolderItem(tree.file("b.jpg")), FolderItem(tree.file("c.jpg"))});
    EXPECT_EQ(galr().NoElt, 1); // repaired from the rows
    EXPECT_EQ(sheet(), std::make_pair(Txt_FichPasAjoutes() + "\n" + listFullLine(), QString("b")));
}

TEST_F(DropTest, ADropHoldingAnItemWithoutAFileAddsNothingAndSaysNothing)
{
    tree.file("a.jpg");
    // One item without a local file spoils the whole drop: a.jpg is not added either.
    drop(*urls({tree.path("a.jpg")}, {"https://example.org/b.jpg"}));
    // Text alone carries no URLs at all, a different way of having no file.
    auto text = std::make_unique<QMimeData>();
    text->setText("just words");
    drop(*text);
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_TRUE(sys.beeps.isEmpty());
    EXPECT_TRUE(dialogs().messageRequests.isEmpty());
    expectParked();
}

TEST_F(DropTest, AFolderWithoutPicturesOntoAnEmptyListSaysThereIsNone)
{
    tree.file("empty/readme.txt");
    // An entry left in the error array before the drop sets off the internal check, whose message
    // is expected below.
    galr().ThTabErr << "left over";
    galr().ListBoxFimg_DropObject({FolderItem(tree.path("empty"))});
    EXPECT_EQ(dialogs().messages,
              QStringList{"Error ! Please contact the authors.\nDropObject: ThTabErr shoud be empty before begin!"});
    EXPECT_EQ(title(), GalleryNames::kMyGallery);
    // One beep and one sheet come from the drop itself. The sheet's second text is empty, so the
    // left-over entry does not leak into the report.
    EXPECT_EQ(sys.beeps.size(), 1);
    EXPECT_EQ(sheet(), std::make_pair(Txt_AucuneImgValid(), QString()));
}
