/*
 * Routes each event to a signal kept under its name. The map stores only views, so the text of a
 * name must outlive the dispatcher.
 */
#include "platform/wiring/EventDispatcher.h"

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::add(std::string_view name, ListenerSet& owner, Channel::Handler handler)
{
    channels_[name].listen(owner, std::move(handler));
}

void EventDispatcher::send(std::string_view name, const void* data)
{
    if (const auto channel = channels_.find(name); channel != channels_.end())
        channel->second.fire(data);
}
