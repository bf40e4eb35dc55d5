#pragma once
// The program's sound effects go through one throttle: a burst starts at most
// 50 sounds, then one more per 12 ticks while calls keep coming. Main thread
// only; the throttle is unguarded.

#include <QtGlobal>

class Sound;

namespace Fncts {

struct SoundThrottle {
    // Credits pending: recently accepted sounds not yet drained; 0..50.
    qint16 iNbrSon = 0;
    // The tick of the last accepted sound, pushed ahead after a failure.
    qint64 TpDerTicks = 0;

    // Drains one credit per whole 12 ticks since the clock; then either skips
    // (false, 50 credits pending) or accepts: one credit more, clock restarted.
    bool Accept();
    // After a failure to play nothing drains for the next 120 ticks.
    void pushAfterFailure() { TpDerTicks += 120; }
};

// The throttle of the whole run.
SoundThrottle& playTThrottle();
// The throttle as at the start of the run.
inline void resetSoundThrottle() { playTThrottle() = SoundThrottle{}; }

// Plays `sound` (which may be null) through the throttle, or skips it. A sound
// still playing is overlapped by a clone. With `waitEnd` it returns once the
// sound has finished, handling no event meanwhile. Nothing reaches the caller:
// a skipped, null or failing sound is silent.
void PlayT(Sound* sound, bool waitEnd);

} // namespace Fncts
