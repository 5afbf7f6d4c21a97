/*
 * Keeps timers sorted by due time and runs those that are due, rescheduling repeating ones. Both
 * public calls end in `schedule`, which asks `wakeAt` for the earliest entry; the wake-up leads
 * back to `runDueTimers`. Each timer lives only as long as its owner's binding is active.
 */
#include "platform/wiring/Clock.h"

#include "platform/wiring/UncaughtErrors.h"

void Clock::after(ListenerSet& owner, Duration delay, Action action)
{
    schedule(delay, {owner.bind(), std::move(action), 0ms});
}

void Clock::every(ListenerSet& owner, Duration interval, Action action)
{
    schedule(interval, {owner.bind(), std::move(action), interval});
}

void Clock::schedule(Duration delay, Timer timer)
{
    std::erase_if(timers_, [](const auto& entry) { return !entry.second.binding->isActive(); });
    timers_.emplace(now() + delay, std::move(timer));
    wakeAt(timers_.begin()->first);
}

void Clock::runDueTimers()
{
    const Duration time = now();
    while (!timers_.empty() && timers_.begin()->first <= time) {
        // Taken out of the map before it runs, since the action may add timers or cancel others.
        const Timer timer = std::move(timers_.extract(timers_.begin()).mapped());
        if (!timer.binding->isActive())
            continue;
        // Counted from now, not from the missed due time: a 100 ms timer run 250 ms late fires
        // once, then 100 ms later.
        if (timer.interval > 0ms)
            schedule(timer.interval, timer);
        else
            timer.binding->finish();
        UncaughtErrors::guard(timer.action);
    }
    if (!timers_.empty())
        wakeAt(timers_.begin()->first);
}

SystemClock::SystemClock()
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.callOnTimeout([this] { runDueTimers(); });
}

Duration SystemClock::now() const
{
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

void SystemClock::wakeAt(Duration time)
{
    timer_.start(std::max(0ms, time - now()));
}
