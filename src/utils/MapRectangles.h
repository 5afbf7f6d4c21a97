#pragma once

#include "utils/Metrics.h"

/// Where the screens leave room for the map, which lies above everything that they draw.
struct MapRectangles {
    Metrics m;
    qreal cardHeight = 0.39 * (m.height - m.header);

    QRectF search = between(2 * m.header + 2 * (m.row - 1), m.height);
    QRectF drum = between(m.header, m.height - m.drum);
    QRectF results = between(2 * m.header, m.height - m.footer);
    QRectF card = between(m.header + cardHeight, m.height - m.footer);
    QRectF details = m.belowHeader;

private:
    QRectF between(qreal top, qreal bottom) const { return {0, top, m.width, bottom - top}; }
};
