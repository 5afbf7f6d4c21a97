#include "flows/Deadline.h"

#include "platform/wiring/UncaughtErrors.h"

std::shared_ptr<Binding> Deadline::whenPassed(ListenerSet& owner, Action action)
{
    // While it passes, the list is being walked.
    if (!hasPassed_)
        std::erase_if(waiters_, [](const Waiter& waiter) { return !waiter.binding->isActive(); });
    return waiters_.emplace_back(owner.bind(), std::move(action)).binding;
}

void Deadline::pass()
{
    hasPassed_ = true;
    // A failure handler may try again, which adds to the list; that try fails in its turn.
    for (std::size_t next = 0; next < waiters_.size(); ++next) {
        const Waiter waiter = waiters_[next];
        if (!waiter.binding->isActive())
            continue;
        waiter.binding->finish();
        UncaughtErrors::guard(waiter.action);
    }
    waiters_.clear();
}
