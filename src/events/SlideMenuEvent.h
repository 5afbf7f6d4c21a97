/*
 * Declares menu events that carry no data, so a listener has to look up the state it needs itself.
 */
#pragma once

#include "platform/wiring/EventDispatcher.h"

namespace SlideMenuEvent {

inline constexpr EventType<> SLIDE_VIEWS{"slideViews"};
inline constexpr EventType<> HIDE_MENU{"hideMenu"};
inline constexpr EventType<> CHANGE_SIGN_IN_BUTTON_LABEL{"changeSignInButtonLabel"};
inline constexpr EventType<> UNSELECT_MENU_ITEM{"unselectMenuItem"};

} // namespace SlideMenuEvent
