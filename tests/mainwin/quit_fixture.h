#pragma once
// The program running, initialised and idle, whose quit is observed instead
// of ending the test process: the exit codes it would end with are recorded.

#include "app/app_fixture.h"
#include "shared/localisation.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QWindow>
#include <QTest>

#include <utility>

class QuitFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_exit = std::exchange(app().exitEventLoop, [this](int code) { exitCodes << code; });
        Fncts::DrapMenu = true;
        Fncts::AinitProg = true;
    }
    void TearDown() override
    {
        WinMain::instance().TimerQuit->stop();
        app().exitEventLoop = m_exit;
        WinCapt::instance().DrapSauverImg = false;
        WinCapt::instance().ImgDest = QImage();
        // A close the quit accepted took the window's platform window away;
        // without one, a later close of the hidden window reaches no handler.
        for (QWidget* w : mains())
            if (QWindow* handle = w->windowHandle(); handle && !handle->handle())
                handle->create();
        AppFixture::TearDown();
    }

    // A picture in the viewer that was never saved.
    static void unsavedCapture()
    {
        WinCapt& capt = WinCapt::instance();
        capt.ImgDest = QImage(4, 4, QImage::Format_ARGB32);
        capt.DrapSauverImg = true;
    }
    // The question about the unsaved picture, as the dialog seam saw it.
    static int questionsAsked()
    {
        int n = 0;
        for (const MessageRequest& r : TestDialogs::current().messageRequests)
            n += r.message == Localisation::Txt_ImgNonSauv();
        return n;
    }
    // Lets every run of the 10 ms quit timer happen, however slow the
    // machine: the timer re-arms itself until the quit is decided.
    static void letTimersRun()
    {
        QDeadlineTimer patience(10000);
        do
            QTest::qWait(20);
        while (WinMain::instance().TimerQuit->isActive() && !patience.hasExpired());
    }

    QList<int> exitCodes;

private:
    std::function<void(int)> m_exit;
};

// Shift held on the keyboard while the object lives.
class ShiftDown {
public:
    explicit ShiftDown(QWidget* w) : m_window(w->windowHandle())
    {
        QTest::keyPress(m_window, Qt::Key_Shift, Qt::ShiftModifier);
    }
    ~ShiftDown() { QTest::keyRelease(m_window, Qt::Key_Shift, Qt::NoModifier); }

private:
    QWindow* m_window;
};
