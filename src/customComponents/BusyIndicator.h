#pragma once

#include "platform/display/Sprite.h"

/// The spinner. Its position is its centre, and it turns for as long as it exists: dispose it rather than hide it.
class BusyIndicator : public Sprite {
public:
    explicit BusyIndicator(QPointF centre, qreal diameter = defaultDiameter());

    static qreal defaultDiameter();
};
