#pragma once

#include "platform/wiring/ListenerSet.h"

/// The listeners of one signal, with their handlers' type erased so that every kind of signal shares this code.
class SignalSlots {
public:
    SignalSlots();
    ~SignalSlots();

    bool hasListeners() const;

protected:
    void add(ListenerSet& owner, std::shared_ptr<void> handler);
    void forEach(void (*call)(void* handler, void* context), void* context);

private:
    struct Slot;

    void prune();

    std::vector<Slot> slots_;
};

/// A synchronous notification. A handler may end any listener, or destroy the sender, while it runs.
template <class... Args>
class Signal : public SignalSlots {
public:
    using Handler = std::function<void(Args...)>;

    void listen(ListenerSet& owner, Handler handler);
    void fire(Args... args);
};

template <class... Args>
void Signal<Args...>::listen(ListenerSet& owner, Handler handler)
{
    add(owner, std::make_shared<Handler>(std::move(handler)));
}

template <class... Args>
void Signal<Args...>::fire(Args... args)
{
    auto call = [&](void* handler) { (*static_cast<Handler*>(handler))(args...); };
    forEach([](void* handler, void* context) { (*static_cast<decltype(call)*>(context))(handler); }, &call);
}

extern template class Signal<>;
