#pragma once
// The program's log category ("lumarind"): what it does in place of what
// it could not do, for whoever reads the log.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLumarind)
