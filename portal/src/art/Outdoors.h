#pragma once

#include "art/Canvas.h"
#include "data/Dice.h"

namespace portal {

/// The colours of a season and a time of day.
struct Weather {
    QColor zenith, horizon, sun, hills, grass, leaves, glass;
};

/// Sky, hills and grass, and the things that stand outdoors in their light.
class Outdoors {
public:
    /// Chooses the weather and draws the empty landscape.
    Outdoors(Canvas& canvas, Dice& dice, qreal horizon);

    void tree(QPointF foot, qreal height);
    void bush(QPointF foot);
    void fence(qreal left, qreal right, qreal foot, const QColor& colour);
    void window(const QRectF& area);

    const Weather weather;

private:
    void cloud(QPointF centre, qreal size);
    void hills(qreal horizon, qreal height, const QColor& colour);

    Canvas& canvas;
    Dice& dice;
};

} // namespace portal
