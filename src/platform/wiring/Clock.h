#pragma once

#include "platform/wiring/ListenerSet.h"

#include <QDateTime>
#include <QTimer>

#include <chrono>
#include <map>

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

/// Time and timers. Tests put a clock of their own in its place.
class Clock {
public:
    virtual ~Clock() = default;

    /// Steady time since an arbitrary start.
    virtual Duration now() const = 0;
    virtual QDateTime localTime() const { return QDateTime::currentDateTime(); }

    void after(ListenerSet& owner, Duration delay, Action action);
    void every(ListenerSet& owner, Duration interval, Action action);

protected:
    void runDueTimers();
    /// Asks for `runDueTimers` to be called at that time, in place of any time asked for before.
    virtual void wakeAt(Duration time) = 0;

private:
    struct Timer {
        std::shared_ptr<Binding> binding;
        Action action;
        Duration interval;
    };

    void schedule(Duration delay, Timer timer);

    std::multimap<Duration, Timer> timers_;
};

/// The device's clock, served by the Qt event loop.
class SystemClock final : public Clock {
public:
    SystemClock();
    Duration now() const override;

private:
    void wakeAt(Duration time) override;

    QTimer timer_;
};
