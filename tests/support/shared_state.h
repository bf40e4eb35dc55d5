#pragma once
// Every module of shared run state back to its start, through the reset
// function each module declares next to its fields.

#include "app/app.h"
#include "mainwin/loupe.h"
#include "shared/fncts_modal.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_state.h"
#include "shared/key_state.h"
#include "shared/maker_site.h"
#include "shared/quit_state.h"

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
}
