#include "mainwin/stage_countdown.h"

#include <algorithm>

StageCountdown::Firing StageCountdown::fire(qint16 counter, qint64 start, const std::function<qint64()>& now)
{
    constexpr int kTicGapMs = 50;
    Firing f;
    if (counter > 10) {
        f.counterTooLarge = true;
        f.counter = 3;
        f.periodMs = kTicGapMs;
        return f;
    }
    // A counter no burst produced (0 or below between bursts) is the last
    // second, so that the countdown always ends.
    if (counter <= 0 && iNbre == 0)
        counter = 1;
    if (counter > 1) {
        TpDerTicks = start;
        iNbre = -2;
        f.counter = qint16(-counter);
        f.periodMs = kTicGapMs;
    } else if (counter == 1) {
        TpDerTicks = start;
        iNbre = 0;
        f.counter = 1;
        f.last = true;
        f.periodMs = restOfSecond(TpDerTicks, now());
    } else if (counter < iNbre) {
        --iNbre;
        f.counter = counter;
        f.periodMs = kTicGapMs;
    } else {
        // This firing's tic closed the burst: the next is one tic shorter.
        f.counter = qint16(-(counter + 1));
        iNbre = 0;
        f.periodMs = restOfSecond(TpDerTicks, now());
    }
    return f;
}

int StageCountdown::restOfSecond(qint64 aim, qint64 now)
{
    const double ms = double(aim + 60 - now) * 16.666666666666668;
    return int(std::max(ms, 10.0));
}
