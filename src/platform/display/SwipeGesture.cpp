/*
 * Judges a finger's travel and timing, and fires the left or right signal at most once per claimed
 * finger. The constructor attaches the gesture to its sprite; `claims` then clears what the last
 * stroke left behind, and `follow` checks each move until the stroke has fired or is ruled out.
 */
#include "platform/display/SwipeGesture.h"

#include "platform/display/Sprite.h"

#include <QQuickWindow>
#include <QScreen>
#include <QtMath>

namespace {

constexpr Duration MAX_DURATION = 500ms;
constexpr Duration FAST_DURATION = 250ms;
constexpr qreal MAX_DEGREES_OFF = 40;
constexpr qreal MIN_INCHES = 1.0 / 6;

bool isSideways(const Touch& touch)
{
    const qreal angle = std::atan2(std::abs(touch.travel().y()), std::abs(touch.travel().x()));
    return touch.time - touch.startTime <= MAX_DURATION && qRadiansToDegrees(angle) <= MAX_DEGREES_OFF;
}

} // namespace

SwipeGesture::SwipeGesture(Sprite& sprite) : sprite_(sprite)
{
    sprite_.setGesture(this);
}

bool SwipeGesture::claims(const Touch& touch)
{
    decided_ = false;
    lastTravel_ = 0;
    return isSideways(touch);
}

void SwipeGesture::follow(const Touch& touch)
{
    if (decided_ || touch.phase != Touch::Phase::Moved)
        return;
    const qreal travel = touch.travel().x();
    // Negative when the finger heads back to its start: from 40 to 30 gives -10 * 30, and the
    // stroke is over for good.
    const bool turnedBack = (travel - std::exchange(lastTravel_, travel)) * travel < 0;
    if (turnedBack || !isSideways(touch)) {
        decided_ = true;
        return;
    }

    const qreal needed = MIN_INCHES * sprite_.window()->screen()->physicalDotsPerInch();
    const Duration elapsed = std::min(touch.time - touch.startTime, FAST_DURATION);
    // The distance needed grows with time up to `FAST_DURATION`: where `needed` is 50, 25 is
    // enough after 125 ms, and from 250 ms on it takes all 50.
    if (std::abs(travel) * FAST_DURATION.count() >= needed * static_cast<qreal>(elapsed.count())) {
        decided_ = true;
        (travel < 0 ? swipedLeft : swipedRight).fire();
    }
}
