/*
 * Defines the log category, with debug messages off by default.
 */
#include "platform/wiring/Log.h"

Q_LOGGING_CATEGORY(debugLog, "domivo", QtInfoMsg)
