/*
 * Turns key events into the shared stop request ArretUrg and tells the window whether to consume
 * the key.
 */
#include "shared/fncts_stop_keys.h"

#include "shared/fncts_beeps.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_state.h"
#include "shared/key_state.h"
#include "shared/resources.h"

namespace Fncts {

bool stopKeysDown(const QString& key, bool generating)
{
    if (generating) {
        // While the request is up, further Esc events do nothing, so the sound is not repeated.
        if (key == QChar(27) && !ArretUrg) {
            ArretUrg = true;
            PlayT(Resources::Zoum(), true);
            Pause(10, false); // lets the generation see the request
        }
    } else {
        ArretUrg = Keyboard::AsyncKeyDown(Qt::Key_Escape) || Keyboard::AsyncKeyDown(Qt::Key_Space)
                   || Keyboard::AsyncKeyDown(Qt::Key_Tab);
    }
    return key != QChar(9);
}

} // namespace Fncts
