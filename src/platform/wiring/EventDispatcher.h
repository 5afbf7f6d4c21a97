#pragma once

#include "platform/wiring/Signal.h"

#include <map>
#include <string_view>
#include <type_traits>
#include <variant>

/// Names an event and fixes the type of its data.
template <class Data = std::monostate>
struct EventType {
    std::string_view name;
};

/// Delivers named events to their listeners, synchronously and in the order in which they began to listen.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    /// The handler takes the event's data, or nothing.
    template <class Data, class Handler>
    void listen(EventType<Data> type, ListenerSet& owner, Handler handler)
    {
        add(type.name, owner, [handler = std::move(handler)]([[maybe_unused]] const void* data) {
            if constexpr (std::is_invocable_v<Handler>)
                handler();
            else
                handler(*static_cast<const Data*>(data));
        });
    }

    template <class Data>
    void dispatch(EventType<Data> type, const std::type_identity_t<Data>& data)
    {
        send(type.name, &data);
    }

    void dispatch(EventType<> type) { dispatch(type, {}); }

private:
    using Channel = Signal<const void*>;

    void add(std::string_view name, ListenerSet& owner, Channel::Handler handler);
    void send(std::string_view name, const void* data);

    std::map<std::string_view, Channel> channels_;
};
