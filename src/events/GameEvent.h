#pragma once

#include "models/constants/Screen.h"
#include "platform/wiring/EventDispatcher.h"

namespace GameEvent {

inline constexpr EventType<Screen> CHANGEVIEW{"change_view"};
inline constexpr EventType<> CHANGE_LANGUAGE{"change_language"};
/// From a photo tile to its form; true when the tile ended without a photo and is to be dropped.
inline constexpr EventType<bool> INVALIDATE_PICTURE_CONTAINER{"invalidatePictureContainer"};
inline constexpr EventType<bool> INVALIDATE_PICTURE_CONTAINER_CAMERA_ROLL{"invalidatePictureContainerCameraRoll"};
/// From the loading screen once the first screen is in its layer. Sent on the stage's display list.
inline constexpr EventType<> FIRST_SCREEN_SET{"firstScreenSet"};
/// Wakes a frame loop that was stopped for inactivity. Sent on the stage's display list, not on the dispatcher.
inline constexpr EventType<> ACTIVATE_ORVANE{"activateOrvane"};

} // namespace GameEvent
