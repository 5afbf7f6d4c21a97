/*
 * Stores type-erased handlers with their bindings and calls them in the order they were added.
 * Slots whose binding has ended are dropped at the next `add` or `forEach`.
 */
#include "platform/wiring/Signal.h"

#include <algorithm>

struct SignalSlots::Slot {
    std::shared_ptr<Binding> binding;
    std::shared_ptr<void> handler;

    bool isActive() const { return binding->isActive(); }
};

SignalSlots::SignalSlots() = default;
SignalSlots::~SignalSlots() = default;

bool SignalSlots::hasListeners() const
{
    return std::ranges::any_of(slots_, &Slot::isActive);
}

void SignalSlots::add(ListenerSet& owner, std::shared_ptr<void> handler)
{
    prune();
    slots_.push_back({owner.bind(), std::move(handler)});
}

void SignalSlots::forEach(void (*call)(void*, void*), void* context)
{
    prune();
    // Works on a copy, as a handler may add listeners or destroy this signal; one added meanwhile
    // waits for the next firing.
    for (const auto snapshot = slots_; const Slot& slot : snapshot) {
        if (slot.isActive())
            call(slot.handler.get(), context);
    }
}

void SignalSlots::prune()
{
    std::erase_if(slots_, std::not_fn(&Slot::isActive));
}

template class Signal<>;
