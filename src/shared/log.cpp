#include "shared/log.h"

Q_LOGGING_CATEGORY(lcLumarind, "lumarind")
