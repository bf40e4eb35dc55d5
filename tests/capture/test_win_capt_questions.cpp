// The questions that can discard the viewer's unsaved picture, answered in
// the real dialogs: only a click on the discarding button discards it.
#include "capture/viewer_fixture.h"
#include "shared/localisation.h"
#include "support/qt_dialog_runner.h"
#include "support/temp_tree.h"

#include <QMessageBox>
#include <QTest>

namespace {

// The ways a user ends a question without choosing its discarding button.
struct Ending {
    const char* name;
    std::function<void(QMessageBox*)> act;
};
const Ending kKeepingEndings[] = {
    {"Esc", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }},
    {"Return", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }},
    {"close", [](QMessageBox* b) { b->close(); }},
};

class ViewerQuestions : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        showPicture(gradient(40, 30));
        capt().DrapSauverImg = true;
    }
    QtRunner runner;
    TempTree tree;
};

TEST_F(ViewerQuestions, OnlyQuitDropsTheUnsavedPicture)
{
    WinCapt& c = capt();
    for (const Ending& e : kKeepingEndings) {
        whenShown<QMessageBox>(e.act);
        EXPECT_TRUE(c.DdeSauvImgAvQuit()) << e.name;
        EXPECT_TRUE(c.DrapSauverImg) << e.name;
    }
    whenShown<QMessageBox>([](QMessageBox* b) { press(b, Localisation::Btn_Quit()); });
    EXPECT_FALSE(c.DdeSauvImgAvQuit());
}

TEST_F(ViewerQuestions, OnlyReplaceOpensAFileOverTheUnsavedPicture)
{
    WinCapt& c = capt();
    QImage other(10, 10, QImage::Format_RGB32);
    other.fill(Qt::blue);
    const QString file = tree.path("other.png");
    ASSERT_TRUE(other.save(file));
    for (const Ending& e : kKeepingEndings) {
        whenShown<QMessageBox>(e.act);
        c.ActOuvrF(FolderItem(file));
        EXPECT_EQ(c.ImgC_W, 40) << e.name;
        EXPECT_TRUE(c.DrapSauverImg) << e.name;
    }
    whenShown<QMessageBox>([](QMessageBox* b) { press(b, Localisation::Btn_Remplacer()); });
    c.ActOuvrF(FolderItem(file));
    EXPECT_EQ(c.ImgC_W, 10);
}

} // namespace
