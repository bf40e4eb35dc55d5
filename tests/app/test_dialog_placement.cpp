// Dialogs stand over the window they belong to, so that the window manager
// places them there: a sheet window-modal on its window, any other dialog
// application-modal over the window that asked, or the active one.
#include "app/app_fixture.h"

#include "shared/fncts_assert.h"
#include "support/qt_dialog_runner.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

class DialogPlacement : public AppFixture {};

} // namespace

TEST_F(DialogPlacement, MessagesStandOverTheirWindow)
{
    QtRunner runner;
    // An empty list: Generate refuses at once.
    WinGalr& galr = WinGalr::instance();
    const auto restore = qScopeGuard([&galr, count = galr.NoElt] { galr.NoElt = count; });
    galr.NoElt = 0;
    const struct {
        const char* what;
        QWidget* window;
        std::function<void()> ask;
        Qt::WindowModality modality;
    } cases[] = {
        {"the gallery's refusal, a sheet", &WinGalr::instance(),
         [] { QTest::mouseClick(WinGalr::instance().PushButtGenerGal, Qt::LeftButton); }, Qt::WindowModal},
        {"the viewer's refused drop, asked without a window", &WinCapt::instance(),
         [] { WinCapt::instance().CanvImg_DropObject({}); }, Qt::ApplicationModal},
        {"an assertion message", &WinMain::instance(), [] { Fncts::assertMessage("x"); }, Qt::ApplicationModal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fncts::DrapMenu = true;
        app().EnableMenuBoutons();
        c.window->show();
        c.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.window));
        QWidget* owner = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            owner = box->parentWidget();
            modality = box->windowModality();
            box->buttons().first()->click();
        });
        c.ask();
        EXPECT_EQ(owner, c.window);
        EXPECT_EQ(modality, c.modality);
        c.window->hide();
    }
}
