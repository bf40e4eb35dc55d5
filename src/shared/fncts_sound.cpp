/*
 * Starts sound effects at a limited rate: PlayT asks the shared throttle first, then plays the
 * sound or a clone of it, and pushes the throttle's clock ahead when that fails.
 */
#include "shared/fncts_sound.h"

#include "shared/sound.h"
#include "shared/system.h"

#include <QThread>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

void waitWhilePlaying(const Sound& sound)
{
    while (sound.IsPlaying())
        QThread::yieldCurrentThread();
}

} // namespace

namespace Fncts {

bool SoundThrottle::Accept()
{
    const double now = double(System::Ticks());
    // With the clock at 100 and the tick at 130, two credits drain and the 6 ticks left over are
    // lost when the clock restarts. A clock pushed ahead gives a negative count, held at 0.
    const double drained = std::max(0.0, std::floor((now - double(TpDerTicks)) / 12.0));
    iNbrSon = qint16(std::max(0.0, iNbrSon - drained));
    if (iNbrSon >= 50)
        return false;
    TpDerTicks = System::Ticks();
    ++iNbrSon;
    return true;
}

SoundThrottle& playTThrottle()
{
    static SoundThrottle throttle;
    return throttle;
}

void PlayT(Sound* sound, bool waitEnd)
{
    SoundThrottle& throttle = playTThrottle();
    // Accept runs first, so a null sound still uses up a credit.
    if (!throttle.Accept() || !sound)
        return;
    try {
        // The clone is dropped on return; the sound player lets it finish.
        std::unique_ptr<Sound> clone;
        Sound* player = sound;
        if (sound->IsPlaying()) {
            clone = sound->Clone();
            if (!clone) {
                throttle.pushAfterFailure();
                return;
            }
            player = clone.get();
        }
        player->Play();
        if (waitEnd)
            waitWhilePlaying(*player);
    } catch (...) {
        // A failing sound must not disturb its caller.
        throttle.pushAfterFailure();
    }
}

} // namespace Fncts
