#include "mainwin/launch_day.h"

namespace LaunchDay {

qint64 DayNumber(const QDateTime& moment)
{
    constexpr qint64 kDay = 86400;
    const qint64 s = moment.toSecsSinceEpoch();
    return s >= 0 ? s / kDay : -((-s + kDay - 1) / kDay);
}

bool IsLaterDay(const QDateTime& last, const QDateTime& now) { return DayNumber(now) - DayNumber(last) > 0; }

} // namespace LaunchDay
