#pragma once

#include "platform/wiring/ListenerSet.h"

#include <vector>

/// The end of the time that the work beneath a progress popup may take. The requests sent for that work wait on it,
/// and when it passes they end as failed, so that the popup never stands for ever over a screen whose Back it holds.
class Deadline {
public:
    bool hasPassed() const { return hasPassed_; }
    /// Runs when the deadline passes, or, when it is passing, before it has passed, unless the owner ends first or
    /// the binding is finished.
    std::shared_ptr<Binding> whenPassed(ListenerSet& owner, Action action);
    /// Runs what waits on it, and what those add while they run.
    void pass();

private:
    struct Waiter {
        std::shared_ptr<Binding> binding;
        Action action;
    };

    bool hasPassed_ = false;
    std::vector<Waiter> waiters_;
};
