#pragma once

#include "platform/wiring/EventDispatcher.h"

namespace MapEvent {

inline constexpr EventType<> SWITCH_TO_MAP{"SWITCH_TO_MAP"};

} // namespace MapEvent
