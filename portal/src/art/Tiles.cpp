/*
 * Paints one square of a Web Mercator map and returns it as PNG bytes. drawTile() builds a Tile
 * for a zoom, column and row, and draw() lays the layers from back to front: land, woods, towns,
 * river, roads, seas, names. Shapes are placed in pixels relative to the tile's corner, and
 * whatever falls outside is cut off. Invented detail comes from Dice seeded by grid cell or town,
 * so adjoining tiles agree without exchanging anything. The sorted towns and the roads are worked
 * out once per process and only read afterwards.
 */
#include "art/Tiles.h"

#include "art/Canvas.h"
#include "data/Dice.h"
#include "data/Geography.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <mutex>

namespace portal {
namespace {

constexpr int TILE = 256;
constexpr int STREETS_ZOOM = 11;
constexpr int WOODS_ZOOM = 7;
constexpr QRgb LAND = 0xEDF0DF;
constexpr QRgb WOOD = 0xDCE8CB;
constexpr QRgb WATER = 0xA9D3E8;
constexpr QRgb BUILT_UP = 0xE8E1D7;
constexpr QRgb PARK = 0xCBE3B7;
constexpr QRgb ROAD = 0xF2CF8D;
constexpr QRgb INK = 0x3C4350;

using Course = std::vector<Spot>;

const Course BLACK_SEA{{46.60, 31.05}, {46.62, 31.55}, {46.55, 32.25}, {46.28, 31.85}, {46.08, 32.60}, {46.12, 33.55},
                       {45.85, 33.60}, {45.38, 32.50}, {45.15, 33.50}, {44.58, 33.40}, {44.39, 33.80}, {44.78, 34.65},
                       {45.05, 35.45}, {45.05, 36.40}, {45.10, 36.80}, {44.65, 37.80}, {43.55, 39.70}, {42.70, 41.45},
                       {41.60, 41.60}, {40.95, 39.50}, {41.25, 36.70}, {42.02, 35.00}, {41.85, 32.80}, {41.10, 31.20},
                       {41.25, 29.00}, {42.45, 27.55}, {43.40, 28.35}, {44.30, 28.65}, {44.85, 29.60}, {45.45, 29.70},
                       {45.85, 30.25}, {46.30, 30.70}, {46.42, 30.80}, {46.55, 30.80}};
const Course AZOV_SEA{{46.17, 34.85}, {46.65, 35.90}, {46.73, 36.80}, {47.07, 37.55}, {47.25, 39.20},
                      {46.70, 38.30}, {46.62, 37.75}, {46.08, 38.20}, {45.35, 37.30}, {45.08, 36.62},
                      {45.45, 36.50}, {45.30, 35.45}, {45.75, 34.98}};
const Course DNIEPER{{53.90, 30.33}, {52.90, 30.05}, {51.95, 30.80}, {51.25, 30.52}, {50.60, 30.52}, {50.46, 30.56},
                     {50.38, 30.59}, {50.12, 30.80}, {49.95, 31.35}, {49.74, 31.50}, {49.48, 32.12}, {49.12, 33.10},
                     {49.03, 33.45}, {48.80, 34.10}, {48.53, 34.70}, {48.48, 35.07}, {48.15, 35.17}, {47.83, 35.08},
                     {47.55, 35.10}, {47.50, 34.35}, {47.15, 33.90}, {46.78, 33.35}, {46.61, 32.63}, {46.52, 32.20}};

/// Every town, the largest first.
const std::vector<Town>& towns()
{
    // A local static is initialised once even when several threads arrive together, so later calls
    // read the finished vector without a lock.
    static const std::vector<Town> all = [] {
        std::vector<Town> sorted;
        for (const Province& province : provinces())
            sorted.insert(sorted.end(), province.towns.begin(), province.towns.end());
        // Towns of equal size come out in no guaranteed order, but one sorted copy serves the
        // whole process, so its tiles agree on which name wins.
        std::sort(sorted.begin(), sorted.end(), [](const Town& a, const Town& b) { return a.thousands > b.thousands; });
        return sorted;
    }();
    return all;
}

/// A road joins two towns unless a third lies nearer to both.
const std::vector<Course>& roads()
{
    static const std::vector<Course> all = [] {
        std::vector<Course> found;
        // Each pair is tested against up to all towns, which is cubic work; the static result
        // means it is paid for once.
        for (auto from = towns().begin(); from != towns().end(); ++from) {
            for (auto to = from + 1; to != towns().end(); ++to) {
                // A third town blocks the road if it is nearer than 92% of the distance to both
                // ends. For towns 100 km apart, one at 90 km from each blocks it and one at 95 km
                // does not. The ends never block themselves, as each is the full distance from the
                // other.
                const double limit = distanceKm(from->spot, to->spot) * 0.92;
                if (std::none_of(towns().begin(), towns().end(), [&](const Town& via) {
                        return distanceKm(via.spot, from->spot) < limit && distanceKm(via.spot, to->spot) < limit;
                    }))
                    found.push_back({from->spot, to->spot});
            }
        }
        return found;
    }();
    return all;
}

/// One tile being drawn. It draws the whole map and lets the edges cut it, so that neighbours always fit.
class Tile {
public:
    // The origin is the tile's top left corner in pixels of the whole map at this zoom: x = 3
    // starts at pixel 768.
    Tile(int zoom, int x, int y) : zoom(zoom), origin(QPointF(x, y) * TILE) {}

    std::string draw()
    {
        canvas.image.fill(LAND);
        drawWoods();
        for (const Town& town : towns())
            drawTown(town);
        // Half a kilometre wide, measured at the first point of the course, but at least 2 pixels
        // so that the river stays visible from afar.
        canvas.line(project(DNIEPER), WATER, std::clamp(pixels(DNIEPER.front(), 0.5), 2.0, 4000.0));
        for (const Course& road : roads())
            canvas.line(project(road), ROAD, std::clamp(zoom - 4, 1, 12) * 0.55);
        // The seas come after the straight roads and the river, and so hide the stretches that run
        // across them.
        canvas.shape(project(BLACK_SEA), WATER);
        canvas.shape(project(AZOV_SEA), WATER);
        drawNames();
        return canvas.encode("PNG");
    }

private:
    QPointF project(Spot spot) const
    {
        // Both axes are scaled to 0..1 with y growing southwards, then to the map's size in
        // pixels. At zoom 1 the map is 512 pixels wide, so latitude 0, longitude 0 lands on (256,
        // 256) before the origin is taken off.
        const double mercator = std::asinh(std::tan(qDegreesToRadians(spot.lat)));
        return QPointF(0.5 + spot.lon / 360, 0.5 - mercator / (2 * M_PI)) * std::ldexp(TILE, zoom) - origin;
    }

    QList<QPointF> project(const Course& course) const
    {
        QList<QPointF> points;
        for (const Spot spot : course)
            points.append(project(spot));
        return points;
    }

    // Mercator stretches lengths with latitude, so a length is measured by moving the point itself
    // eastwards and comparing the two x positions.
    double pixels(Spot around, double km) const { return project(moved(around, 0, km)).x() - project(around).x(); }

    /// Invented woods on a grid that is the same at every zoom, so that open country is not a blank.
    void drawWoods()
    {
        if (zoom < WOODS_ZOOM)
            return;
        // A cell covers as much ground as a tile of zoom 10: 32 pixels at zoom 7, 1024 at zoom 12.
        const double cell = std::ldexp(TILE, zoom - 10);
        // The extra cell on each side catches woods that spill over: an outline reaches at most
        // 1.2 * 0.5 = 0.6 of a cell from its centre.
        const QRect cells = QRectF(origin / cell, BOUNDS.size() / cell).toAlignedRect().adjusted(-1, -1, 1, 1);
        for (int row = cells.top(); row <= cells.bottom(); ++row) {
            for (int column = cells.left(); column <= cells.right(); ++column) {
                // The map is 1024 cells wide, so a factor of 4096 gives each cell a seed of its
                // own.
                Dice dice(row * 4096LL + column);
                if (!dice.percent(45))
                    continue;
                // Braces make the throw for x happen before the one for y; parentheses would leave
                // the order to the compiler.
                const QPointF centre = QPointF{column + dice.real(0, 1), row + dice.real(0, 1)} * cell - origin;
                const double radius = dice.real(0.15, 0.5) * cell;
                QList<QPointF> outline;
                double reach = 0.8;
                for (double angle = 0; angle < 360; angle += dice.real(8, 22)) {
                    // Each corner's distance drifts from the previous one, which gives a ragged
                    // but connected edge; the clamp keeps it from collapsing or growing past the
                    // margin allowed above.
                    reach = std::clamp(reach + dice.real(-0.22, 0.22), 0.35, 1.2);
                    outline.append(centre + QLineF::fromPolar(reach * radius, angle).p2());
                }
                canvas.shape(outline, WOOD);
            }
        }
    }

    /// A patchwork of invented blocks and parks, with streets between them when seen from close by.
    void drawTown(const Town& town)
    {
        constexpr double BLOCK_KM = 0.4;
        // Blocks from the centre to the edge: a radius of 3 km gives 7.5, rounded up to 8, and so
        // a grid of 17 by 17.
        const int reach = qCeil(town.radiusKm() / BLOCK_KM);
        const double block = pixels(town.spot, BLOCK_KM);
        const QPointF centre = project(town.spot);
        // TILE is more than the 181 pixels from the tile's centre to its corner, and the two spare
        // blocks cover the grid's rim, so nothing visible is skipped.
        if (QLineF(centre, BOUNDS.center()).length() > (reach + 2) * block + TILE)
            return;
        Dice dice(town.thousands);
        QTransform grid;
        grid.translate(centre.x(), centre.y()).rotate(dice.real(0, 90)).scale(block, block);
        for (int row = -reach; row <= reach; ++row) {
            for (int column = -reach; column <= reach; ++column) {
                // Both throws are made even for a block that is then skipped. Testing first would
                // shift the later throws, and neighbouring tiles would draw the same town
                // differently.
                const bool inside = std::hypot(row, column) < reach * dice.real(0.88, 1.05);
                const QRgb colour = dice.percent(9) ? PARK : BUILT_UP;
                const QPolygonF corners = grid.map(QPolygonF(QRectF(column, row, 1, 1)));
                if (!inside || !corners.boundingRect().intersects(BOUNDS.adjusted(-8, -8, 8, 8)))
                    continue;
                canvas.shape(corners, colour);
                if (zoom >= STREETS_ZOOM)
                    canvas.line(corners, Qt::white, std::min(block / 14, 12.0));
            }
        }
    }

    /// Larger towns are named first, and a name that would cover an earlier one is left out. A name stands below its
    /// town, where a marker does not hide it.
    void drawNames()
    {
        // Qt's font database is set up on first use, which several threads must not do at once.
        static std::mutex fonts;
        const std::lock_guard lock(fonts);
        QFont font("Roboto");
        font.setWeight(QFont::Medium);
        QList<QRectF> taken;
        for (const Town& town : towns()) {
            font.setPixelSize(town.thousands > 700 ? 15 : town.thousands > 200 ? 13 : 11);
            const QString name = QString::fromUtf8(town.name);
            const double width = QFontMetricsF(font).horizontalAdvance(name);
            const QPointF at = project(town.spot);
            const QRectF room(at.x() - width / 2 - 5, at.y() - 6, width + 10, 28);
            if (std::any_of(taken.begin(), taken.end(), [&](const QRectF& other) { return other.intersects(room); }))
                continue;
            // The room is taken before the test against the tile's bounds. A name that lies
            // outside still suppresses the ones it overlaps, just as it does in the neighbouring
            // tile, so no name is cut off at the seam.
            taken.append(room);
            if (!room.intersects(BOUNDS))
                continue;
            QPainterPath letters;
            letters.addText(at + QPointF(-width / 2, 5 + font.pixelSize()), font, name);
            // The white stroke goes under the fill, leaving a halo that keeps the letters legible
            // on any ground.
            canvas.painter.strokePath(letters, QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            canvas.painter.fillPath(letters, QColor(INK));
            canvas.disc(at, 3.6, Qt::white);
            canvas.disc(at, 2.4, INK);
        }
    }

    static constexpr QRectF BOUNDS{0, 0, TILE, TILE};
    const int zoom;
    const QPointF origin;
    Canvas canvas{{TILE, TILE}, 1};
};

} // namespace

std::string drawTile(int zoom, int x, int y)
{
    return Tile(zoom, x, y).draw();
}

} // namespace portal
