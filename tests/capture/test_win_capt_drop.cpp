// Picture files dropped onto the viewer's view.
#include "capture/crop_frame.h"
#include "capture/viewer_fixture.h"
#include "shared/file_types.h"
#include "shared/widgets/drop_highlight.h"
#include "support/temp_tree.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

// The tree holds one of each thing a drag may bring: pictures, a name that is an extension alone,
// a picture without extension, a folder named like a picture, and links to a picture, to a folder
// and to nothing.
class ViewerDrop : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        // The table of picture types outlives a test, so it is built only if an earlier one has
        // not done it.
        if (!FileTypes::Images())
            FileTypes::Build();
        QImage pic(12, 8, QImage::Format_RGB32);
        pic.fill(Qt::red);
        pic.save(tree.path("shot.JPG"));
        pic.save(tree.path("other.png"));
        pic.save(tree.path(".png"));
        // The format is given here because the name has no extension for save() to take it from.
        pic.save(tree.path("noext"), "png");
        tree.folder("folder.png");
        tree.link("toShot", tree.path("shot.JPG"));
        tree.link("toFolder", tree.path("folder.png"));
        tree.link("dangling.png", tree.path("gone.png"));
    }
    void TearDown() override
    {
        // The highlight is taken down before the fixture's own clean-up, also after a test that
        // stopped at a failed assertion.
        capt().CanvImg_DragExit();
        ViewerFixture::TearDown();
    }
    QList<FolderItem> items(std::initializer_list<const char*> names) const
    {
        QList<FolderItem> out;
        for (const char* n : names)
            out << FolderItem(tree.path(n));
        return out;
    }
    // isHidden() tells whether the widget itself was hidden, so the answer holds even while the
    // viewer window is not shown; isVisible() would be false then.
    static bool highlighted() { return !capt().CanvDrag->isHidden(); }

    TempTree tree;
};

} // namespace

TEST_F(ViewerDrop, OnlyOnePictureFileOrAliasIsAcceptedWhileTheProgramIsFree)
{
    WinCapt& c = capt();
    // A link is judged by its target: toShot has no extension yet passes, and toFolder fails.
    const struct {
        QList<FolderItem> dragged;
        bool accepted;
    } cases[] = {
        {items({"shot.JPG"}), true},  {items({"toShot"}), true},   {items({"toFolder"}), true},
        {items({"shot.JPG", "other.png"}), false}, {items({"folder.png"}), false}, {items({"noext"}), false},
        {items({".png"}), false},     {items({"gone.png"}), false}, {{FolderItem()}, false},
    };
    for (const auto& t : cases) {
        const QString what = t.dragged.first().path();
        EXPECT_EQ(c.CanvImg_DragEnter(t.dragged), t.accepted) << what.toStdString();
        EXPECT_EQ(highlighted(), t.accepted) << what.toStdString();
        if (t.accepted) {
            EXPECT_EQ(c.CanvDrag->geometry(), c.CanvImg->geometry());
        }
        c.CanvImg_DragExit();
        EXPECT_FALSE(highlighted());
        EXPECT_EQ(c.CanvDrag->geometry(), DropHighlight::kParked);
    }
    Fncts::DrapMenu = false;
    EXPECT_FALSE(c.CanvImg_DragEnter(items({"shot.JPG"}))) << "refused while busy";
}

TEST_F(ViewerDrop, ADropOpensThePictureBehindAnAliasOrSaysWhatItTakes)
{
    WinCapt& c = capt();
    TestDialogs& d = TestDialogs::current();
    c.CanvImg_DropObject(items({"toShot"}));
    EXPECT_EQ(c.ImgC_W, 12);
    // The name comes from the link's target, not from toShot.
    EXPECT_EQ(c.TxtFieldNomSauv->text(), "shot");
    EXPECT_TRUE(d.messageRequests.isEmpty());

    for (const auto& refused : {items({"toFolder"}), items({"dangling.png"}), items({"other.png", "shot.JPG"})}) {
        c.CanvImg_DropObject(refused);
        ASSERT_FALSE(d.messageRequests.isEmpty());
        EXPECT_EQ(d.messageRequests.last().message, Localisation::Txt_DropQueFichImg());
    }
    EXPECT_EQ(d.messageRequests.size(), 3);
    EXPECT_EQ(system.beeps.size(), 3);

    Fncts::DrapMenu = false;
    c.CanvImg_DropObject(items({"other.png"}));
    EXPECT_EQ(system.beeps.size(), 4);
    EXPECT_EQ(d.messageRequests.size(), 3) << "busy: a beep and nothing else";
    EXPECT_EQ(c.TxtFieldNomSauv->text(), "shot");
}

// The view's own drag events reach the handlers: the highlight while the
// file hovers, the picture once the drag has ended.
TEST_F(ViewerDrop, TheViewTakesARealDragOfAFile)
{
    WinCapt& c = capt();
    c.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(tree.path("other.png"))});
    const QPoint at = c.CanvImg->rect().center();
    // The source offers both copy and move, so the handler has to choose copy itself, or the
    // source could remove the file.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.CanvImg, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << "never a move";
    EXPECT_TRUE(highlighted());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.CanvImg, &drop);
    EXPECT_FALSE(highlighted());
    // The file is opened after the drop event has returned, so the event loop runs until the width
    // is 12 or two seconds have passed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.ImgC_W == 12; }, 2000));
    EXPECT_EQ(c.TxtFieldNomSauv->text(), "other");
}
