#pragma once

#include "platform/display/TouchUtil.h"

#include <QPointer>

class Sprite;

/// Takes each finger to the sprites under it, and settles which gesture gets a finger that moves.
class TouchRouter {
public:
    void begin(int finger, Sprite* target, QPointF position, Duration time);
    void step(int finger, Touch::Phase phase, QPointF position, Duration time);
    void cancelAll(Duration time);
    static void turnWheel(Sprite* target, QPointF pixels);

    /// Runs for a tap that no sprite wanted.
    Action onIdleTap;

private:
    using Chain = std::vector<QPointer<Sprite>>;

    struct Route {
        Touch touch;
        /// From the sprite touched up to the root.
        Chain chain;
        /// The sprites whose gestures were told to hold.
        Chain held;
        QPointer<Sprite> claimant;
        bool isDrag = false;
        bool isClaimed = false;
        bool stoppedMotion = false;
    };

    void arbitrate(Route& route);
    void deliver(const Route& route, const Touch& touch) const;
    void tap(const Chain& chain) const;
    static void letGo(Route& route, const Sprite* except = nullptr);

    std::map<int, std::shared_ptr<Route>> routes_;
    TouchUtil touchUtil_;
};
