#pragma once
// The program's log: what went wrong and why, for journalctl or a terminal.
// Every assertion message, failed write, failed capture and refused input is
// logged here besides what the user is shown. QT_LOGGING_RULES picks what
// is printed ("lumarind.*.debug=true" for everything).

#include <QLoggingCategory>

namespace Log {

Q_DECLARE_LOGGING_CATEGORY(general) // "lumarind": assertion messages and the rest
Q_DECLARE_LOGGING_CATEGORY(files)   // "lumarind.files": writes that failed
Q_DECLARE_LOGGING_CATEGORY(capture) // "lumarind.capture": captures that failed
Q_DECLARE_LOGGING_CATEGORY(input)   // "lumarind.input": input the program refused
Q_DECLARE_LOGGING_CATEGORY(jobs)    // "lumarind.jobs": long jobs and the programs they run

} // namespace Log
