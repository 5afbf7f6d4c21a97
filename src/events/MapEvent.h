#pragma once

#include "models/vo/MapMarkerVO.h"
#include "platform/wiring/EventDispatcher.h"

class MapPropertyItem;

namespace MapEvent {

inline constexpr EventType<> SWITCH_TO_MAP{"SWITCH_TO_MAP"};
inline constexpr EventType<MapMarkerVO> MARKER_TOUCH{"MARKER_TOUCH"};
inline constexpr EventType<> MAP_TOUCH{"MAP_TOUCH"};
/// Bubbles up from the card that was tapped.
inline constexpr EventType<const MapPropertyItem*> MAP_PROPERTY_SELECTED{"MAP_PROPERTY_SELECTED"};
inline constexpr EventType<> HIDE_MAP{"HIDE_MAP"};

} // namespace MapEvent
