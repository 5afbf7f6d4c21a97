#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using Action = std::function<void()>;

/// The tie between one listener, timer, tween or request and its owner.
class Binding {
public:
    explicit Binding(Action onCancel) : onCancel_(std::move(onCancel)) {}

    bool isActive() const { return active_; }
    /// The work has run its course.
    void finish();
    /// The owner no longer wants the work.
    void cancel();

private:
    bool active_ = true;
    Action onCancel_;
};

/// Owns listeners, timers, tweens and requests: all of them end when the set is cleared or destroyed.
/// Nothing in the platform calls back without one. To cancel one piece of work alone, give it a child set.
class ListenerSet {
public:
    ListenerSet();
    /// A set that is also cleared whenever its parent is.
    explicit ListenerSet(ListenerSet* parent);
    ListenerSet(const ListenerSet&) = delete;
    ListenerSet& operator=(const ListenerSet&) = delete;
    ~ListenerSet();

    std::shared_ptr<Binding> bind(Action onCancel = {});
    void clear();
    /// Whether anything that this set itself owns is still running.
    bool isActive() const;

    template <class Target>
    void onTap(Target* target, Action handler)
    {
        target->tapped.listen(*this, std::move(handler));
    }

private:
    ListenerSet* parent_ = nullptr;
    std::vector<ListenerSet*> children_;
    std::vector<std::shared_ptr<Binding>> bindings_;
};
