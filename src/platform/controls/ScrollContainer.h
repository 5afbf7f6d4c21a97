#pragma once

#include "platform/controls/Stack.h"
#include "platform/controls/VelocityTracker.h"

/// A window onto a stack of sprites that scrolls along one axis, by drag, throw and wheel, freely or by pages.
/// It leaves a drag across its axis to others, and so too one beyond its end when an outer container can use it.
class ScrollContainer : public Sprite, private Gesture {
public:
    explicit ScrollContainer(Qt::Orientation orientation);

    /// What scrolls: add the children here.
    Stack* const content;

    qreal scrollPosition() const { return position_; }
    qreal maxScrollPosition() const { return std::max(0.0, content->length() - viewportLength()); }
    qreal viewportLength() const { return orientation_ == Qt::Vertical ? height() : width(); }
    /// At once for a zero duration. Either way `scrollComplete` follows.
    void scrollTo(qreal position, Duration duration = 0ms);
    /// Scrolls no further than it takes to show a sprite inside the content.
    void reveal(const Sprite& sprite, Duration duration = 0ms);
    /// Moves the position without disturbing a drag or throw: for content added or removed before the viewport.
    void shiftBy(qreal distance);
    bool isMoving() const { return dragging_ || motion_.isActive(); }

    /// Makes it come to rest on whole pages as long as the viewport.
    void setPaging(bool paging) { paging_ = paging; }
    int pageIndex() const;
    void scrollToPage(int index, Duration duration = 0ms) { scrollTo(index * viewportLength(), duration); }

    /// Whether a drag may pull the content beyond its ends. On by default.
    void setElastic(bool elastic) { elastic_ = elastic; }
    /// Switching it off ends a throw. A finger that stays down goes on dragging once it is switched on again.
    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const { return scrollEnabled_; }

    /// The position has changed, or the user pushes against an end.
    Signal<> scrolled;
    Signal<> scrollComplete;

protected:
    void layOut() override;
    /// Called before `scrolled`, and when the size changes.
    virtual void viewportChanged() {}

private:
    bool claims(const Touch& touch) override;
    void follow(const Touch& touch) override;
    bool hold() override;
    void letGo() override;
    bool scrollByWheel(QPointF pixels) override;

    qreal along(QPointF point) const { return orientation_ == Qt::Vertical ? point.y() : point.x(); }
    qreal clamped(qreal position) const { return std::clamp(position, 0.0, maxScrollPosition()); }
    bool hasOuterScroller() const;
    void moveContent(qreal position);
    void keepInRange();
    void release(qreal velocity);
    void glide(qreal distance, Duration duration);

    Qt::Orientation orientation_;
    qreal position_ = 0;
    bool paging_ = false;
    bool elastic_ = true;
    bool scrollEnabled_ = true;
    bool dragging_ = false;
    bool dragPaused_ = false;
    bool interrupted_ = false;
    qreal lastFinger_ = 0;
    /// What is left of the running glide.
    qreal distanceToGo_ = 0;
    bool thrown_ = false;
    VelocityTracker tracker_;
    ListenerSet motion_{&listeners};
};
