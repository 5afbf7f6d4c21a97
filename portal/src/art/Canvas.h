#pragma once

#include <QImage>
#include <QPainter>

#include <string>

namespace portal {

/// A picture being drawn from flat shapes, with y growing downwards.
struct Canvas {
    /// `scale` is the number of pixels to a unit of the coordinates.
    Canvas(QSize units, int scale);

    void box(const QRectF& area, const QBrush& fill, qreal cornerRadius = 0);
    /// A box that fades from one colour at its top to another at its bottom.
    void fade(const QRectF& area, const QColor& top, const QColor& bottom);
    void oval(QPointF centre, qreal radiusX, qreal radiusY, const QColor& fill);
    void disc(QPointF centre, qreal radius, const QColor& fill) { oval(centre, radius, radius, fill); }
    void shape(const QList<QPointF>& corners, const QColor& fill);
    void line(const QList<QPointF>& points, const QColor& colour, qreal width);

    /// Ends the drawing.
    std::string encode(const char* format, int quality = -1);

    QImage image;
    QPainter painter;
};

} // namespace portal
