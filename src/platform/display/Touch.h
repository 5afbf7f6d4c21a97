#pragma once

#include "platform/wiring/Clock.h"

#include <QPointF>

/// One step of one finger, in stage coordinates. The mouse is a finger too.
struct Touch {
    /// `Cancelled` tells a sprite that a gesture elsewhere has taken the finger over.
    enum class Phase { Began, Moved, Ended, Cancelled };

    Phase phase = Phase::Began;
    QPointF position;
    QPointF start;
    Duration time{};
    Duration startTime{};
    /// Whether this step ends a tap, by the rule of `TouchUtil`.
    bool isTap = false;

    QPointF travel() const { return position - start; }
    Qt::Orientation direction() const
    {
        return std::abs(travel().x()) > std::abs(travel().y()) ? Qt::Horizontal : Qt::Vertical;
    }
};

/// Something that can take a finger for itself, such as scrolling or a swipe. Of the gestures under a finger the
/// innermost one that claims it gets it, and from then on gets it alone.
class Gesture {
public:
    virtual ~Gesture() = default;

    /// Asked once, when the finger has moved too far to be a tap.
    virtual bool claims(const Touch& touch) = 0;
    /// Every step of a claimed finger, the claiming one included.
    virtual void follow(const Touch& touch) = 0;
    /// A finger has come down. True if that stopped a motion, which makes the touch no tap.
    virtual bool hold() { return false; }
    /// The finger that came down is gone, or has gone to another gesture.
    virtual void letGo() {}
    /// True if the turn of the wheel was used.
    virtual bool scrollByWheel(QPointF /*pixels*/) { return false; }
};
