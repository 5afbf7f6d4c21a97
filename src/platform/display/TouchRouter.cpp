/*
 * Keeps one route per finger, from landing to end or cancellation, and passes each step along it.
 * Until a gesture claims the finger, the sprites of the chain get the steps; afterwards the
 * claimant alone does. Handlers run in the middle of this and may hide or dispose sprites or call
 * back in, so sprites are checked again before each use and a route leaves the map before its last
 * step is delivered.
 */
#include "platform/display/TouchRouter.h"

#include "platform/display/Sprite.h"

namespace {

/// A handler may have taken the sprite off the screen, or switched it off, while the finger is still down.
bool isLive(const QPointer<Sprite>& sprite)
{
    return sprite && !sprite->isDisposed() && sprite->isVisible() && sprite->isEnabled();
}

Gesture* gestureOf(const QPointer<Sprite>& sprite)
{
    return sprite && !sprite->isDisposed() ? sprite->gesture() : nullptr;
}

} // namespace

void TouchRouter::begin(int finger, Sprite* target, QPointF position, Duration time)
{
    // Ends a route that this finger still has, so that its sprites and gestures are released
    // before it is replaced.
    step(finger, Touch::Phase::Cancelled, position, time);

    const auto route = routes_[finger] = std::make_shared<Route>();
    route->touch = {.position = position, .start = position, .time = time, .startTime = time};
    // Called for its side effect: it records the landing point that later steps are measured from.
    touchUtil_.isClick(route->touch);
    for (Sprite* sprite = target; sprite; sprite = sprite->parentSprite())
        route->chain.emplace_back(sprite);

    for (const auto& sprite : route->chain) {
        if (Gesture* gesture = gestureOf(sprite)) {
            route->held.push_back(sprite);
            // `|=` does not short-circuit, so each gesture is held even after one has reported a
            // stopped motion.
            route->stoppedMotion |= gesture->hold();
        }
    }
    deliver(*route, route->touch);
}

void TouchRouter::step(int finger, Touch::Phase phase, QPointF position, Duration time)
{
    const auto found = routes_.find(finger);
    if (found == routes_.end())
        return;
    // A shared copy keeps the route alive when it is erased below or by a handler.
    const auto route = found->second;
    if (phase != Touch::Phase::Moved)
        routes_.erase(found);

    Touch& touch = route->touch;
    touch.phase = phase;
    touch.position = position;
    touch.time = time;
    // `isClick` comes first because it has to see each step, even of a drag, to keep its start
    // point right.
    touch.isTap = touchUtil_.isClick(touch) && !route->isDrag && !route->stoppedMotion;

    if (phase == Touch::Phase::Moved && !route->isDrag && !TouchUtil::isWithinTolerance(touch.travel()))
        arbitrate(*route);
    // `arbitrate` may just have set this, in which case the claimant gets the claiming step as its
    // first.
    if (!route->isClaimed)
        deliver(*route, touch);
    else if (Gesture* gesture = gestureOf(route->claimant))
        gesture->follow(touch);

    if (phase != Touch::Phase::Moved)
        letGo(*route);
    if (touch.isTap)
        tap(route->chain);
}

void TouchRouter::cancelAll(Duration time)
{
    // Each step erases its route before handlers run, so the loop starts afresh from the map's
    // beginning instead of keeping an iterator.
    while (!routes_.empty())
        step(routes_.begin()->first, Touch::Phase::Cancelled, routes_.begin()->second->touch.position, time);
}

void TouchRouter::turnWheel(Sprite* target, QPointF pixels)
{
    for (Sprite* sprite = target; sprite; sprite = sprite->parentSprite()) {
        if (sprite->gesture() && sprite->gesture()->scrollByWheel(pixels))
            return;
    }
}

void TouchRouter::arbitrate(Route& route)
{
    // Set even if no gesture claims the finger: the question is put once, and the touch can no
    // longer be a tap.
    route.isDrag = true;
    const auto claimant = std::ranges::find_if(route.chain, [&](const auto& sprite) {
        return isLive(sprite) && sprite->gesture() && sprite->gesture()->claims(route.touch);
    });
    if (claimant == route.chain.end())
        return;

    route.isClaimed = true;
    route.claimant = *claimant;
    // The claimant stays held until the finger ends; the other gestures are released now.
    letGo(route, route.claimant);
    // A copy, because `step` goes on to hand `route.touch` to the claimant, which must still see
    // `Moved`.
    Touch cancelled = route.touch;
    cancelled.phase = Touch::Phase::Cancelled;
    deliver(route, cancelled);
}

void TouchRouter::deliver(const Route& route, const Touch& touch) const
{
    if (route.stoppedMotion)
        return;
    // The end of a touch also reaches a sprite that was hidden meanwhile, or it would stay pressed.
    const bool isEnd = touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Cancelled;
    for (const auto& sprite : route.chain) {
        if (isEnd ? sprite && !sprite->isDisposed() : isLive(sprite))
            sprite->touched.fire(touch);
    }
}

void TouchRouter::tap(const Chain& chain) const
{
    for (const auto& sprite : chain) {
        // A sprite that went away during the touch swallows the tap: neither its parents nor
        // `onIdleTap` hear of it.
        if (!isLive(sprite))
            return;
        if (sprite->tapped.hasListeners()) {
            sprite->tapped.fire();
            return;
        }
    }
    onIdleTap();
}

void TouchRouter::letGo(Route& route, const Sprite* except)
{
    // Emptying the list first means that a gesture is let go once, even if this is entered again
    // meanwhile.
    for (const auto& sprite : std::exchange(route.held, {})) {
        if (except && sprite == except)
            route.held.push_back(sprite);
        else if (Gesture* gesture = gestureOf(sprite))
            gesture->letGo();
    }
}
