/*
 * Names what the popup layer can be asked to do, together with the keys of texts for its messages.
 * The four channels carry a whole message and `SHOW_DRUM` carries the drum's data; the other
 * events carry nothing, so their listeners must know from elsewhere what is meant.
 */
#pragma once

#include "TextConstants.h"
#include "models/vo/DrumData.h"
#include "models/vo/PopupMessageVO.h"
#include "platform/wiring/EventDispatcher.h"

#include <array>

/// The events of the popup layer: message popups, the drum picker and the details overlays.
namespace PopUpEvent {

using Channel = EventType<PopupMessageVO>;

/// A popup shown through this channel blocks the Back key; one shown through the other three does not.
inline constexpr Channel SHOW_POPUP{"ShowPopup"};
inline constexpr Channel CONFIRM_DELETING_PROPERTY{"confirmDeletingProperty"};
inline constexpr Channel CONFIRM_CHANGING_PROPERTY{"confirmChangingProperty"};
inline constexpr Channel CONFIRM_DELETING_SEARCH{"confirmDeletingSearch"};
// Lets code treat the message channels alike in one loop. A channel added above has to be added
// here too, or such a loop misses it.
inline constexpr std::array CHANNELS{SHOW_POPUP, CONFIRM_DELETING_PROPERTY, CONFIRM_CHANGING_PROPERTY,
                                     CONFIRM_DELETING_SEARCH};
inline constexpr EventType<> HIDE_POPUPS{"HidePopups"};
// Carries no message and is not in `CHANNELS`, unlike the three confirmations above.
inline constexpr EventType<> CONFIRM_DELETING_PHOTO{"confirmDeletingPhoto"};

inline constexpr EventType<DrumData> SHOW_DRUM{"showDrum"};
inline constexpr EventType<> LOWER_VIEWS_OPACITY{"lowerViewsOpacity"};
inline constexpr EventType<> HIGHER_VIEWS_OPACITY{"higherViewsOpacity"};

inline constexpr EventType<> SHOW_DETAILS_COMPONENT{"showDetailsComponent"};
inline constexpr EventType<> DESTROY_DETAILS_COMPONENT{"destroyDetailsComponent"};
inline constexpr EventType<> DESTROY_DETAILS_COMPONENT_AND_SHOW_MAP{"destroyDetailsComponentAndShowMap"};
inline constexpr EventType<> SHOW_DETAILS_MAP{"showDetailsMap"};
inline constexpr EventType<> DESTROY_DETAILS_MAP{"destroyDetailsMap"};
inline constexpr EventType<> SHOW_GALLERY_POPUP{"Show gallery popup"};
inline constexpr EventType<> HIDE_GALLERY_POPUP{"Hide gallery popup"};

// These are text keys, not events. Calling one yields the text, as the sign-in does when it passes
// `INVALID_USER_DATA()` to a popup.
inline constexpr TextKey NO_RESULTS_FOUND{"NO_RESULTS_FOUND"};
inline constexpr TextKey NO_SAVED_PROPERTIES{"NO_SAVED_PROPERTIES"};
inline constexpr TextKey NO_SAVED_SEARCHES{"NO_SAVED_SEARCHES"};
inline constexpr TextKey NO_FILTERED_RESULTS_FOUND{"NO_FILTERED_RESULTS_FOUND"};
inline constexpr TextKey INVALID_USER_DATA{"INVALID_USER_DATA"};
inline constexpr TextKey REGISTRATION_FAIL{"REGISTRATION_FAIL"};
inline constexpr TextKey FILL_ALL_FIELDS{"FILL_ALL_FIELDS"};
inline constexpr TextKey PASSWORD_MATCH{"PASSWORD_MATCH"};

} // namespace PopUpEvent
