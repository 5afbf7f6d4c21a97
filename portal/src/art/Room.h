#pragma once

#include "art/Canvas.h"
#include "data/Dice.h"

namespace portal {

/// The colours of a room.
struct Decor {
    QColor wall, furniture, accent, wood;
};

/// Walls and floor, and the furnishings that any room may have.
class Room {
public:
    /// Chooses the decor and draws the empty room.
    Room(Canvas& canvas, Dice& dice);

    void window(const QRectF& area);
    /// A row of framed landscapes around a centre.
    void pictures(QPointF centre);
    void plant(QPointF foot, qreal height);
    void standingLamp(QPointF foot, qreal height);
    void hangingLamp(QPointF bulb);
    void table(const QRectF& area);
    void cabinet(const QRectF& area, const QColor& colour);
    void rug(qreal centre);

    const Decor decor;

private:
    Canvas& canvas;
    Dice& dice;
};

} // namespace portal
