#pragma once
// The audible countdown of a delayed capture, paced by the stage timer: with
// a delay of N seconds, bursts of N, N-1 ... 1 tics, 50 ms apart inside a
// burst, each burst aimed one second (60 ticks) after the start of the one
// before, so that late firings do not add up.

#include <QtGlobal>

#include <functional>

class StageCountdown {
public:
    struct Firing {
        qint16 counter = 0;           // the counter after this firing
        bool last = false;            // the single tic of the last second: the capture comes next
        bool counterTooLarge = false; // above 10: to be reported; the countdown goes on from 3
        int periodMs = 0;             // until the next firing
    };

    // One firing with the counter `counter` (a positive N opens a burst of N
    // tics, a negative -N is a burst of N being played), begun at tick
    // `start`; `now` reads the tick clock for the rest of the second.
    Firing fire(qint16 counter, qint64 start, const std::function<qint64()>& now);

    // Milliseconds left until 60 ticks after `aim`, at least 10.
    static int restOfSecond(qint64 aim, qint64 now);

    qint64 TpDerTicks = 0; // the start of the firing that opened the current burst
    qint16 iNbre = 0;      // minus the number of the next tic of a burst; 0 between bursts
};
