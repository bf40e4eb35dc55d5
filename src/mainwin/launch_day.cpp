/*
 * Numbers UTC days so that two launches can be compared by day.
 */
#include "mainwin/launch_day.h"

namespace LaunchDay {

qint64 dayNumber(const QDateTime& moment)
{
    constexpr qint64 kDay = 86400;
    const qint64 s = moment.toSecsSinceEpoch();
    // Integer division truncates towards zero; rounding the magnitude up puts second -1 in day -1,
    // not day 0.
    return s >= 0 ? s / kDay : -((-s + kDay - 1) / kDay);
}

bool isLaterDay(const QDateTime& last, const QDateTime& now) { return dayNumber(now) - dayNumber(last) > 0; }

} // namespace LaunchDay
