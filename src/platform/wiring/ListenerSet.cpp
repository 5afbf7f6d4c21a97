/*
 * Ties pieces of work to owners and cancels them together. A set shares its bindings with whoever
 * runs the work, who checks `isActive` before calling back. Parents and children point at each
 * other without ownership, so each destructor unlinks itself.
 */
#include "platform/wiring/ListenerSet.h"

#include <algorithm>

void Binding::finish()
{
    active_ = false;
    onCancel_ = {};
}

void Binding::cancel()
{
    const Action onCancel = std::move(onCancel_);
    // Inactive before the callback runs, so that a second `cancel` from within it finds nothing
    // left to call.
    finish();
    if (onCancel)
        onCancel();
}

ListenerSet::ListenerSet() = default;

ListenerSet::ListenerSet(ListenerSet* parent) : parent_(parent)
{
    parent_->children_.push_back(this);
}

ListenerSet::~ListenerSet()
{
    clear();
    for (ListenerSet* child : children_)
        child->parent_ = nullptr;
    if (parent_)
        std::erase(parent_->children_, this);
}

std::shared_ptr<Binding> ListenerSet::bind(Action onCancel)
{
    std::erase_if(bindings_, [](const auto& binding) { return !binding->isActive(); });
    return bindings_.emplace_back(std::make_shared<Binding>(std::move(onCancel)));
}

void ListenerSet::clear()
{
    // Collected first: a cancellation may destroy child sets, or this one.
    std::vector<std::shared_ptr<Binding>> ended;
    // Walks the whole tree of child sets and leaves each without bindings; from here on only the
    // local list is used.
    for (std::vector<ListenerSet*> sets{this}; !sets.empty();) {
        ListenerSet* set = sets.back();
        sets.pop_back();
        sets.insert(sets.end(), set->children_.begin(), set->children_.end());
        std::ranges::move(std::exchange(set->bindings_, {}), std::back_inserter(ended));
    }
    for (const auto& binding : ended)
        binding->cancel();
}

bool ListenerSet::isActive() const
{
    return std::ranges::any_of(bindings_, &Binding::isActive);
}
