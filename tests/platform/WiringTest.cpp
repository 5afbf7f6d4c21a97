/*
 * Checks how signals, injected objects, timers, frame animations and log handlers behave when
 * something ends early, is missing or throws. A ListenerSet stands for an owner: once it is
 * cleared or destroyed, its callbacks are no longer run. Clocks are moved by hand, while the log
 * test runs real threads.
 */
#include "platform/display/FrameLoop.h"
#include "platform/imaging/Cancellation.h"
#include "platform/wiring/Injector.h"
#include "platform/wiring/UncaughtErrors.h"
#include "support/Logged.h"
#include "support/TestDevices.h"

#include <gmock/gmock.h>

#include <thread>

using testing::ElementsAre;

TEST(Signal, SurvivesHandlersThatEndListenersOrDestroyTheSender)
{
    auto signal = std::make_unique<Signal<int>>();
    ListenerSet parent;
    ListenerSet child(&parent);
    ListenerSet other;
    std::vector<int> heard;
    // Three things happen during one firing: clearing the parent also ends its child, so -2 is not
    // heard; a listener added now has to wait for a later firing, so -1 is not either; and the
    // sender is destroyed. The last handler must still get its 7.
    signal->listen(other, [&](int) {
        parent.clear();
        signal->listen(other, [&](int) { heard.push_back(-1); });
        signal.reset();
    });
    signal->listen(child, [&](int) { heard.push_back(-2); });
    signal->listen(other, [&](int value) { heard.push_back(value); });

    signal->fire(7);

    EXPECT_THAT(heard, ElementsAre(7));
}

TEST(Injector, AMissingObjectIsAnErrorWhenTheWiringStarts)
{
    struct Needy {
        Inject<int> number{"answer"};
    };
    Injector injector;
    // An int exists, but without the name "answer", so it does not satisfy the request.
    injector.create<int>(1);
    const auto& needy = injector.create<Needy>();
    EXPECT_THROW(injector.start(), WiringError);

    injector.add(std::make_unique<int>(42), "answer");
    EXPECT_EQ(*needy.number, 42);
    EXPECT_THROW(Inject<float>(), WiringError);
}

TEST(Clock, AnExceptionGoesToTheHookAndLaterTimersStillRun)
{
    ManualClock clock;
    ListenerSet owner;
    QStringList events;
    UncaughtErrors::setHook(owner, [&](const QString& message) { events << message; });
    clock.after(owner, 2ms, [&] { events << "later"; });
    // Set second but due first, hence "broken" before "later".
    clock.after(owner, 1ms, [] { throw std::runtime_error("broken"); });
    {
        ListenerSet gone;
        clock.after(gone, 1ms, [&] { events << "orphan"; });
    }

    clock.advance(5ms);

    EXPECT_THAT(events, ElementsAre("broken", "later"));
}

TEST(FrameLoop, TweensAndDelayedCallsStandStillWhileItIsStopped)
{
    ManualClock clock;
    FrameLoop frames(clock);
    ListenerSet owner;
    qreal value = 0;
    bool called = false;
    const auto pass = [&](Duration time) {
        clock.advance(time);
        frames.advance();
    };
    frames.start();
    frames.tween(owner, {0, 100, 1000ms, QEasingCurve::Linear}, [&](qreal now) { value = now; });
    frames.delayedCall(owner, 1000ms, [&] { called = true; });

    // 400 ms run, the hour while stopped does not count, and 599 ms more make 999 of 1000, or 99.9
    // of 100. The last millisecond completes both.
    pass(400ms);
    frames.stop();
    pass(1h);
    frames.start();
    pass(599ms);
    EXPECT_NEAR(value, 99.9, 0.01);
    EXPECT_FALSE(called);

    pass(1ms);
    EXPECT_EQ(value, 100);
    EXPECT_TRUE(called);
    EXPECT_FALSE(owner.isActive());
}

TEST(QuietLog, WhatACancelledJobSaysIsDroppedAndWhatOtherThreadsSayMeanwhileGoesOn)
{
    const Logged logged;
    constexpr int THREADS = 4;
    constexpr int LINES_AFTER = 200;
    // Relaxed on purpose: a thread must not owe its view of the handlers to this flag.
    std::atomic_bool jobStarted = false;
    std::atomic_int lines = 0;
    {
        std::vector<std::jthread> loggers;
        loggers.reserve(THREADS);
        for (int i = 0; i < THREADS; ++i) {
            loggers.emplace_back([&] {
                // A thread counts its 200 lines only from when it sees the job started, so that
                // they overlap with the job.
                for (int after = 0; after < LINES_AFTER; after += jobStarted.load(std::memory_order_relaxed) ? 1 : 0) {
                    qWarning("beside");
                    lines.fetch_add(1, std::memory_order_relaxed);
                }
            });
        }
        const std::atomic_bool cancelled = true;
        // Declared after the threads and therefore ended before they are joined: they also log
        // while the job's scope closes.
        const Cancellation::Scope job(cancelled);
        jobStarted.store(true, std::memory_order_relaxed);
        qWarning("cut short");
    }
    qWarning("after the job");

    // The threads were joined at the end of the block, so the count is final.
    EXPECT_EQ(logged.holding("beside").size(), lines.load());
    EXPECT_TRUE(logged.holding("cut short").isEmpty());
    EXPECT_EQ(logged.holding("after the job").size(), 1);
}
