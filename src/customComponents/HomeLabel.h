#pragma once

#include "platform/display/Quad.h"

/// The accent box that names a deal type on its home picture.
class HomeLabel : public Quad {
public:
    HomeLabel(qreal itemWidth, qreal itemHeight, const QString& label);

    /// The price badges have it too.
    static qreal textSize();
};
