/*
 * Defines the log's categories, whose QtInfoMsg threshold keeps debug messages silent until a rule
 * enables them.
 */
#include "shared/log.h"

namespace Log {

Q_LOGGING_CATEGORY(general, "lumarind", QtInfoMsg)
Q_LOGGING_CATEGORY(files, "lumarind.files", QtInfoMsg)
Q_LOGGING_CATEGORY(capture, "lumarind.capture", QtInfoMsg)
Q_LOGGING_CATEGORY(input, "lumarind.input", QtInfoMsg)
Q_LOGGING_CATEGORY(jobs, "lumarind.jobs", QtInfoMsg)

} // namespace Log
