#pragma once

#include "platform/wiring/EventDispatcher.h"

#include <QString>

namespace SettingsValuesChange {

/// A setting has been picked; carries its `DrumData::drumType`.
inline constexpr EventType<QString> VALUE_CHANGE{"valueChange"};

} // namespace SettingsValuesChange
