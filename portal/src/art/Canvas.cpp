/*
 * Draws filled shapes and lines on an image through one painter, then encodes the picture. The pen
 * is off except inside line, so the other shapes have no outline. Coordinates are in units: at a
 * scale of 4, a canvas of 400 by 300 has 1600 by 1200 pixels.
 */
#include "art/Canvas.h"

#include <QBuffer>

#include <stdexcept>

namespace portal {

// The painter needs a constructed image, so image has to stay declared before it. QImage leaves
// its pixels uninitialised, so a scene must paint the whole area.
Canvas::Canvas(QSize units, int scale) : image(units * scale, QImage::Format_RGB32), painter(&image)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
}

void Canvas::box(const QRectF& area, const QBrush& fill, qreal cornerRadius)
{
    painter.setBrush(fill);
    painter.drawRoundedRect(area, cornerRadius, cornerRadius);
}

void Canvas::fade(const QRectF& area, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setStops({{0, top}, {1, bottom}});
    box(area, gradient);
}

void Canvas::oval(QPointF centre, qreal radiusX, qreal radiusY, const QColor& fill)
{
    painter.setBrush(fill);
    painter.drawEllipse(centre, radiusX, radiusY);
}

void Canvas::shape(const QList<QPointF>& corners, const QColor& fill)
{
    painter.setBrush(fill);
    painter.drawPolygon(QPolygonF(corners));
}

void Canvas::line(const QList<QPointF>& points, const QColor& colour, qreal width)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF(points));
    painter.setPen(Qt::NoPen);
}

std::string Canvas::encode(const char* format, int quality)
{
    // The painter must let go of the image before it is saved; shapes drawn after this have no
    // effect.
    painter.end();
    QBuffer buffer;
    if (!image.save(&buffer, format, quality))
        throw std::runtime_error(std::string("Qt cannot write ") + format);
    return buffer.data().toStdString();
}

} // namespace portal
