#pragma once
// The application with its veil brought back to a known state: hidden, in
// window mode at 300 x 200, no shape, the default shape colour, no key or
// modifier held.

#include "app/app_fixture.h"
#include "shared/file_types.h"
#include "shared/localisation.h"
#include "shared/fncts_sound.h"
#include "shared/key_state.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>

class VeilFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (!FileTypes::Images())
            FileTypes::Build();
        releaseKeys();
        WinTransp& v = veil();
        v.setFullScreen(false);
        v.lockSizeToMode();
        v.resize(300, 200);
        v.MouseDwn = false;
        v.ActWinImg = false;
        v.TimerKeyDown->stop();
        v.TimerDrapWinT->stop();
        v.EffImgDeFond();
        v.eraseShape();
        WinMain& m = WinMain::instance();
        m.WT_RectColor = QColor(0x7F, 0x00, 0x7F);
        m.ImgFondElt = FolderItem();
        m.TimerQuit->stop();
    }
    // The keys go up; the veil goes with the other windows, back in window
    // mode once the window system has answered, so that no late full-screen
    // size reaches the next test.
    void TearDown() override
    {
        releaseKeys();
        veil().setFullScreen(false);
        veil().lockSizeToMode();
        QCoreApplication::processEvents();
        AppFixture::TearDown();
    }

    static WinTransp& veil() { return WinTransp::instance(); }
    static WinMain& palette() { return WinMain::instance(); }

    // Shows the veil, active, with its segment selected, ready to paint; its
    // activation hand-shake is over.
    static void showVeil()
    {
        // The window system activates only a change of window: the palette
        // first, before the veil shows (once it is up, the palette's
        // activation hands the activation back to it).
        activate(&palette());
        veil().show();
        // A hide's news may still be queued: let it pass before waiting for the exposure.
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&veil()));
        activate(&veil());
        palette().SegButtFront->setSelected(0, true);
    }

    // Activates a shown window and waits until the veil's hand-shake is over.
    static void activate(QWidget* w)
    {
        w->show();
        w->activateWindow();
        EXPECT_TRUE(waitFor([w] { return QApplication::activeWindow() == w && !veil().TimerDrapWinT->isActive(); }));
    }

    // Lets go of every key and modifier the test may have pressed.
    static void releaseKeys()
    {
        for (const int key : {Qt::Key_Space, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Shift})
            QTest::keyRelease(&palette(), Qt::Key(key));
    }

    static void press(QPoint p, Qt::KeyboardModifiers mods = {}) { QTest::mousePress(&veil(), Qt::LeftButton, mods, p); }
    static void release(QPoint p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseRelease(&veil(), Qt::LeftButton, mods, p);
    }
    // A drag with the left button and the modifiers held throughout.
    static void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        press(from, mods);
        QTest::mouseMove(&veil(), to);
        release(to, mods);
    }

    static QStringList readOuts()
    {
        WinMain& m = palette();
        return {m.StTextTaillRect->text(), m.StTextDiagRect->text(), m.StTextAngRect->text()};
    }

    // Runs the event loop until `done` holds or `ms` have passed.
    static bool waitFor(const std::function<bool()>& done, int ms = 3000)
    {
        const QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QTest::qWait(5);
        return done();
    }
};
