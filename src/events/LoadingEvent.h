#pragma once

#include "platform/wiring/EventDispatcher.h"

/// A list tells its own mediator that the user has reached one of its ends. Sent on the list, not on the dispatcher.
namespace LoadingEvent {

inline constexpr EventType<> LOAD_MORE_RESULS{"_loadMoreResults"};
inline constexpr EventType<> LOAD_PREVIOUS_RESULTS{"_loadPreviousResults"};
inline constexpr EventType<> LOAD_MORE_SAVED_RESULS{"_loadMoreSavedResults"};
inline constexpr EventType<> LOAD_MORE_OWN_RESULS{"loadMoreOwnResults"};
inline constexpr EventType<> LOAD_PREVIOUS_OWN_RESULTS{"loadPreviousOwnResults"};

/// The events of one list.
struct Ends {
    EventType<> top = LOAD_PREVIOUS_RESULTS;
    EventType<> bottom = LOAD_MORE_RESULS;
};

} // namespace LoadingEvent
