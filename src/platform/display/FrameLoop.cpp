/*
 * Keeps a time that runs only between start and stop, and moves tweens, endless animations and
 * delayed calls along it. Each advance steps the active animations, drops the ended ones and asks
 * for another frame if some remain.
 */
#include "platform/display/FrameLoop.h"

#include "platform/wiring/UncaughtErrors.h"

void FrameLoop::start()
{
    if (running_)
        return;
    running_ = true;
    clockAtSwitch_ = clock_.now();
    // The loop must already count as running here: the parked calls go back through callAt, which
    // measures their remaining delay in the resumed time.
    for (const Action& resume : std::exchange(parkedCalls_, {}))
        resume();
    frameWanted.fire();
}

void FrameLoop::stop()
{
    // Read before running_ is cleared, since time() would otherwise return the old timeAtSwitch_
    // and lose the span just run.
    timeAtSwitch_ = time();
    running_ = false;
}

Duration FrameLoop::time() const
{
    // Stopped at 500 ms and started again at clock 9000, the loop reads 500 + 9200 - 9000 = 700 ms
    // at clock 9200.
    return running_ ? timeAtSwitch_ + clock_.now() - clockAtSwitch_ : timeAtSwitch_;
}

void FrameLoop::tween(ListenerSet& owner, Tween tween, std::function<void(qreal)> apply, Action done)
{
    const auto binding = owner.bind();
    const auto step = [=, curve = QEasingCurve(tween.ease), apply = std::move(apply),
                       done = std::move(done)](Duration elapsed) {
        // A duration of zero fails this test at once, so the division below never has a zero
        // divisor.
        if (elapsed < tween.duration) {
            const qreal share = static_cast<qreal>(elapsed.count()) / static_cast<qreal>(tween.duration.count());
            apply(std::lerp(tween.from, tween.to, curve.valueForProgress(share)));
            return;
        }
        apply(tween.to);
        // Asked before finish() ends the binding, because apply may have cancelled the tween, and
        // then done must not run.
        const bool stillWanted = binding->isActive();
        binding->finish();
        if (stillWanted && done)
            done();
    };
    add({binding, time(), false, step});
}

void FrameLoop::delayedCall(ListenerSet& owner, Duration delay, const Action& action)
{
    callAt(time() + delay, owner.bind(), action);
}

void FrameLoop::everyFrame(ListenerSet& owner, std::function<void(Duration)> step)
{
    add({owner.bind(), time(), true, std::move(step)});
}

void FrameLoop::advance()
{
    if (!running_)
        return;
    const Duration now = time();
    // A step may start further animations, so the loop walks a copy. The binding is checked at
    // each turn, as an earlier step may have ended it.
    for (const auto snapshot = animations_; const auto& animation : snapshot) {
        if (animation->binding->isActive())
            UncaughtErrors::guard([&] { animation->step(now - animation->start); });
    }
    std::erase_if(animations_, [](const auto& animation) { return !animation->binding->isActive(); });
    if (!animations_.empty())
        frameWanted.fire();
}

bool FrameLoop::isTweening() const
{
    return running_ && std::ranges::any_of(animations_, [](const auto& animation) {
               return !animation->endless && animation->binding->isActive();
           });
}

void FrameLoop::add(Animation animation)
{
    animations_.push_back(std::make_shared<Animation>(std::move(animation)));
    if (running_)
        frameWanted.fire();
}

// A delayed call waits on a timer and not on frames, so that waiting costs no drawing.
void FrameLoop::callAt(Duration due, const std::shared_ptr<Binding>& binding, const Action& action)
{
    clock_.after(timers_, due - time(), [=, this] {
        if (!binding->isActive())
            return;
        if (!running_) {
            parkedCalls_.emplace_back([=, this] { callAt(due, binding, action); });
        } else if (time() < due) {
            // The timer ran on while the loop stood still: with a delay of 300 ms and a stop of
            // 100 ms in between, 100 ms are left to wait.
            callAt(due, binding, action);
        } else {
            binding->finish();
            action();
        }
    });
}
