#pragma once

#include "platform/wiring/Clock.h"
#include "platform/wiring/Signal.h"

#include <QEasingCurve>

struct Tween {
    qreal from = 0;
    qreal to = 1;
    Duration duration;
    QEasingCurve::Type ease = QEasingCurve::OutQuad;
};

/// The frame clock behind tweens and delayed calls. While it is stopped its time stands still, and it asks for
/// frames only while something moves.
class FrameLoop {
public:
    explicit FrameLoop(Clock& clock) : clock_(clock) {}

    void start();
    void stop();
    bool isRunning() const { return running_; }
    Duration time() const;

    void tween(ListenerSet& owner, Tween tween, std::function<void(qreal)> apply, Action done = {});
    void delayedCall(ListenerSet& owner, Duration delay, const Action& action);
    /// An animation without an end; `step` gets the time since it began.
    void everyFrame(ListenerSet& owner, std::function<void(Duration)> step);

    /// Moves everything on to the present. The stage calls it before it draws.
    void advance();
    /// Whether a tween is on its way to its end.
    bool isTweening() const;

    Signal<> frameWanted;

private:
    struct Animation {
        std::shared_ptr<Binding> binding;
        Duration start;
        bool endless;
        std::function<void(Duration)> step;
    };

    void add(Animation animation);
    void callAt(Duration due, const std::shared_ptr<Binding>& binding, const Action& action);

    Clock& clock_;
    bool running_ = false;
    Duration timeAtSwitch_{};
    Duration clockAtSwitch_{};
    std::vector<std::shared_ptr<Animation>> animations_;
    std::vector<Action> parkedCalls_;
    ListenerSet timers_;
};
