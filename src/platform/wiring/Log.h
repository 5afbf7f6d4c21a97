#pragma once

#include <QLoggingCategory>

/// The debug log. Silent unless switched on with QT_LOGGING_RULES="domivo.debug=true".
Q_DECLARE_LOGGING_CATEGORY(debugLog)
