/*
 * Keeps one unrounded position along the axis and places the content at its negative, rounded. A
 * drag is first claimed, then followed until `release` turns it into a throw, a page change or a
 * return into range; throws, the wheel and `scrollTo` with a duration move by a glide.
 * `moveContent` alone writes the position, so that each change reaches `viewportChanged` and then
 * `scrolled`.
 */
#include "platform/controls/ScrollContainer.h"

#include "platform/display/TouchUtil.h"

namespace {

constexpr Duration SETTLE_DURATION = 300ms;
constexpr Duration WHEEL_DURATION = 150ms;
constexpr qreal ELASTICITY = 0.35;
// Speeds are in pixels per millisecond.
constexpr qreal MIN_THROW_SPEED = 0.25;
constexpr qreal MAX_THROW_SPEED = 8;
/// A cubic ease-out starts at three times its average speed.
constexpr qreal START_PER_AVERAGE_SPEED = 3;

Duration throwDuration(qreal velocity)
{
    return Duration(qRound(700 * std::sqrt(std::abs(velocity))));
}

} // namespace

ScrollContainer::ScrollContainer(Qt::Orientation orientation)
    : content(add<Stack>(orientation)), orientation_(orientation)
{
    setClip(true);
    setGesture(this);
    const auto resized = orientation == Qt::Vertical ? &QQuickItem::heightChanged : &QQuickItem::widthChanged;
    // Content that shrinks can leave the position past its new end.
    connect(content, resized, this, &ScrollContainer::keepInRange);
}

void ScrollContainer::scrollTo(qreal position, Duration duration)
{
    motion_.clear();
    dragging_ = false;
    if (duration > 0ms) {
        glide(clamped(position) - position_, duration);
        return;
    }
    moveContent(clamped(position));
    scrollComplete.fire();
}

void ScrollContainer::reveal(const Sprite& sprite, Duration duration)
{
    const QRectF area = sprite.mapRectToItem(content, sprite.bounds());
    // The far edge sets the least move forward, and the near edge wins for a sprite longer than
    // the viewport. From position 0 with a viewport of 100, a sprite from 150 to 180 gives
    // min(150, max(0, 80)) = 80.
    const qreal target =
        std::min(along(area.topLeft()), std::max(position_, along(area.bottomRight()) - viewportLength()));
    if (target != position_)
        scrollTo(target, duration);
}

void ScrollContainer::shiftBy(qreal distance)
{
    moveContent(position_ + distance);
}

int ScrollContainer::pageIndex() const
{
    return viewportLength() > 0 ? qRound(clamped(position_) / viewportLength()) : 0;
}

void ScrollContainer::setScrollEnabled(bool enabled)
{
    scrollEnabled_ = enabled;
    if (enabled)
        return;
    motion_.clear();
    // Only a drag that was under way is marked for `follow` to take up again.
    dragPaused_ |= std::exchange(dragging_, false);
    keepInRange();
}

void ScrollContainer::layOut()
{
    orientation_ == Qt::Vertical ? content->setWidth(width()) : content->setHeight(height());
    keepInRange();
    viewportChanged();
}

bool ScrollContainer::claims(const Touch& touch)
{
    if (!scrollEnabled_ || dragging_ || touch.direction() != orientation_ || maxScrollPosition() == 0)
        return false;
    // Positive travel pulls towards the start of the content, so that is the end to test.
    const bool atEnd = along(touch.travel()) > 0 ? position_ <= 0 : position_ >= maxScrollPosition();
    if (atEnd && hasOuterScroller())
        return false;

    motion_.clear();
    dragging_ = true;
    // The travel that it took to tell a drag from a tap is not caught up on, or the content would jump.
    lastFinger_ = along(touch.start) + std::copysign(TouchUtil::TOLERANCE, along(touch.travel()));
    tracker_.reset();
    tracker_.add(touch.startTime, along(touch.start));
    return true;
}

void ScrollContainer::follow(const Touch& touch)
{
    const qreal finger = along(touch.position);
    tracker_.add(touch.time, finger);
    if (dragPaused_ && scrollEnabled_) {
        motion_.clear();
        dragPaused_ = false;
        dragging_ = true;
    }
    // A paused drag still keeps `lastFinger_` up to date, so that resuming it doesn't make the
    // content jump, and it is forgotten once the touch is over.
    if (!dragging_) {
        lastFinger_ = finger;
        dragPaused_ &= touch.phase == Touch::Phase::Moved;
        return;
    }
    if (touch.phase != Touch::Phase::Moved) {
        // The position runs against the finger, hence the minus.
        release(touch.phase == Touch::Phase::Ended ? -tracker_.velocity() : 0);
        return;
    }

    const qreal distance = std::exchange(lastFinger_, finger) - finger;
    const qreal wanted = position_ + distance;
    // Beyond an end only part of the pull counts: at position 0, a wanted -20 gives lerp(0, -20,
    // 0.35) = -7, and 10 more then give lerp(-7, -17, 0.35) = -10.5.
    if (clamped(wanted) == wanted || !elastic_)
        moveContent(clamped(wanted));
    else
        moveContent(std::lerp(clamped(position_) == position_ ? clamped(wanted) : position_, wanted, ELASTICITY));
}

bool ScrollContainer::hold()
{
    if (!motion_.isActive())
        return false;
    motion_.clear();
    // Remembered for `letGo`, since a glide stopped by a mere touch may stand between pages or out
    // of range.
    interrupted_ = true;
    // In the last crawl of a throw the user is already aiming at something.
    return thrown_ && std::abs(distanceToGo_) > TouchUtil::TOLERANCE;
}

void ScrollContainer::letGo()
{
    if (std::exchange(interrupted_, false) && !isMoving())
        release(0);
}

bool ScrollContainer::scrollByWheel(QPointF pixels)
{
    const qreal distance = along(pixels);
    if (distance == 0 || !scrollEnabled_ || dragging_ || maxScrollPosition() == 0)
        return false;
    // What is left of a running glide is added, so that quick turns of the wheel add up.
    if (!paging_)
        scrollTo(position_ + (motion_.isActive() ? distanceToGo_ : 0) + distance, WHEEL_DURATION);
    else if (!isMoving())
        scrollToPage(pageIndex() + (distance > 0 ? 1 : -1), SETTLE_DURATION);
    return true;
}

bool ScrollContainer::hasOuterScroller() const
{
    for (const Sprite* outer = parentSprite(); outer; outer = outer->parentSprite()) {
        const auto* scroller = dynamic_cast<const ScrollContainer*>(outer);
        if (scroller && scroller->orientation_ == orientation_ && scroller->scrollEnabled_ &&
            scroller->maxScrollPosition() > 0)
            return true;
    }
    return false;
}

void ScrollContainer::moveContent(qreal position)
{
    position_ = position;
    orientation_ == Qt::Vertical ? content->setY(-std::round(position)) : content->setX(-std::round(position));
    viewportChanged();
    scrolled.fire();
}

void ScrollContainer::keepInRange()
{
    if (!isMoving() && clamped(position_) != position_)
        moveContent(clamped(position_));
}

void ScrollContainer::release(qreal velocity)
{
    dragging_ = false;
    const bool isThrow = std::abs(velocity) >= MIN_THROW_SPEED && clamped(position_) == position_;
    if (paging_) {
        // At position 230 with pages of 100, a throw forward goes to page 3 and one back to page
        // 2; without a throw the nearest page, 2, is taken.
        const qreal pages = position_ / viewportLength();
        const qreal thrownTo = velocity > 0 ? std::ceil(pages) : std::floor(pages);
        scrollToPage(isThrow ? qRound(thrownTo) : pageIndex(), SETTLE_DURATION);
    } else if (isThrow) {
        velocity = std::clamp(velocity, -MAX_THROW_SPEED, MAX_THROW_SPEED);
        const Duration duration = throwDuration(velocity);
        // A speed of 1 lasts 700 ms and covers 700 / 3, about 233 pixels.
        glide(velocity * static_cast<qreal>(duration.count()) / START_PER_AVERAGE_SPEED, duration);
        // Set after `glide`, which clears it.
        thrown_ = true;
    } else {
        // Even where nothing has to move, this fires `scrollComplete`.
        scrollTo(position_, clamped(position_) == position_ ? 0ms : SETTLE_DURATION);
    }
}

// A glide moves by differences, so that the content may grow, shrink or be shifted under it.
void ScrollContainer::glide(qreal distance, Duration duration)
{
    thrown_ = false;
    distanceToGo_ = distance;
    const auto step = [this, distance](qreal toGo) {
        // `toGo` runs from the whole distance down to 0: a step from 100 to 90 adds 10 to wherever
        // the position is by now.
        const qreal wanted = position_ + std::exchange(distanceToGo_, toGo) - toGo;
        // Only the end ahead counts, so that a glide back from beyond the other end isn't cut
        // short.
        const bool hitsEnd = distance > 0 ? wanted > maxScrollPosition() : wanted < 0;
        hitsEnd ? scrollTo(wanted) : moveContent(wanted);
    };
    const auto arrive = [this] { scrollTo(std::round(position_)); };
    frames->tween(motion_, {distance, 0, duration, QEasingCurve::OutCubic}, step, arrive);
}
