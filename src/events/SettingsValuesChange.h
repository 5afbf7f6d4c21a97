#pragma once

#include "platform/wiring/EventDispatcher.h"

#include <QString>

namespace SettingsValuesChange {

/// The drum picker's answer to the settings screen; the data is the drum type.
inline constexpr EventType<QString> VALUE_CHANGE{"valueChange"};

} // namespace SettingsValuesChange
