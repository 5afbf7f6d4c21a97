#pragma once

#include "platform/wiring/EventDispatcher.h"

#include <QString>

struct HeaderData {
    /// A title in the current language; the header picks its buttons by it.
    QString title;
    bool propertyIsSaved = false;
};

namespace HeaderChangeEvent {

inline constexpr EventType<HeaderData> CHANGE_HEADER_CONDITION{"change_header_condition"};
inline constexpr EventType<HeaderData> CHANGE_SAVE_BUTTON_FUNCTION{"changeSaveButtonFunction"};
inline constexpr EventType<> HIDE_SAVE_BUTTON{"hide_header_button"};

} // namespace HeaderChangeEvent
