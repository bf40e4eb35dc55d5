#pragma once
// Every module of shared run state back to its start, through the reset
// function each module declares next to its fields.

#include "appcore/app.h"
#include "mainwin/loupe.h"
#include "shared/fncts_modal.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_state.h"
#include "shared/key_state.h"
#include "shared/maker_site.h"
#include "shared/quit_state.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

// The window system's modifiers back to none: the last input event of a
// test (a click with Shift) would otherwise leave them held for the next.
inline void releaseModifiers()
{
    if (QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier)
        return;
    QWindow passing;
    QTest::keyRelease(&passing, Qt::Key_Shift, Qt::NoModifier);
}

inline void resetSharedState()
{
    App& app = App::instance();
    app.resetRunState();
    app.resetHandOverBlock();
    Fncts::resetState();
    Fncts::resetModalStack();
    Fncts::resetSheetState();
    Fncts::resetSoundThrottle();
    Keyboard::resetHeldKeys();
    Loupe::resetQuitState();
    MakerSite::installHost({});
    QuitState::appQuitting = false;
    releaseModifiers();
}
