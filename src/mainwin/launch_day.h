#pragma once
// The day of a launch, for the automatic update check made at most once a day.

#include <QDateTime>

namespace LaunchDay {

// Whole days since 1970-01-01 00:00 UTC, rounded down (also before 1970).
qint64 dayNumber(const QDateTime& moment);
// `now` falls on a later UTC day than `last`.
bool isLaterDay(const QDateTime& last, const QDateTime& now);

} // namespace LaunchDay
