/*
 * Paints an outdoor backdrop and the things that stand in it. The constructor picks one Weather
 * and covers the canvas with sky, sun, clouds, hills and grass. Leaves and window glass drawn
 * later take their colours from that weather, which keeps a scene in one light.
 */
#include "art/Outdoors.h"

#include "art/Scenes.h"

#include <cmath>

namespace portal {

// Inside the initialisers, dice and canvas are the parameters, so the weather can be picked
// although it is declared before the members of those names.
Outdoors::Outdoors(Canvas& canvas, Dice& dice, qreal horizon)
    : weather(dice.pick<Weather>({
          {0x4FA8E8, 0xD6F0FB, 0xFFF3B8, 0x93C9AC, 0x7DBE5A, 0x3F9650, 0x8CCBEA},
          {0x6CC3D9, 0xEFF9E8, 0xFFFBDC, 0xA5D2B0, 0x96CB62, 0x58A94F, 0x9AD4E6},
          {0x7C8FD6, 0xFFD2A1, 0xFFF0C4, 0xB49CB4, 0x74A05C, 0x3D7655, 0xFFDC8A},
          {0x86BBDD, 0xFCEBCB, 0xFFF6D8, 0xCDBB92, 0xB2B85C, 0xE08F35, 0xA6CFE2},
          {0x3F8FDB, 0xBFE4FA, 0xFFFFFF, 0x82B7B5, 0x68B258, 0x2F8653, 0x7FBEE6},
      })),
      canvas(canvas), dice(dice)
{
    canvas.fade({0, 0, SCENE_WIDTH, horizon}, weather.zenith, weather.horizon);
    const QPointF sun{dice.real(30, 110), dice.real(35, 70)};
    canvas.disc(sun, 27, SHINE);
    canvas.disc(sun, 17, weather.sun);
    for (const int x : {70, 200, 320})
        cloud({x + dice.real(-40, 40), dice.real(25, 95)}, dice.real(8, 14));
    // The far range is higher and paler and comes first, so the near one overlaps it; the grass
    // then covers the foot of both.
    hills(horizon, 42, weather.hills.lighter(110));
    hills(horizon, 20, weather.hills);
    canvas.fade({0, horizon, SCENE_WIDTH, SCENE_HEIGHT - horizon}, weather.grass.lighter(110),
                weather.grass.darker(112));
}

void Outdoors::tree(QPointF foot, qreal height)
{
    const QColor leaves = weather.leaves.lighter(dice.between(88, 120));
    // Turns fractions of the height into a point: for a tree 100 high, at(0, 0.5) is 50 above the
    // foot.
    const auto at = [&](qreal right, qreal up) { return foot + QPointF(right, -up) * height; };
    canvas.oval(foot, height * 0.25, height * 0.035, SHADOW);
    canvas.line({foot, at(0, 0.5)}, 0x77553B, height * 0.055);
    if (dice.percent(30)) {
        for (const qreal up : {0.14, 0.36, 0.58}) {
            const qreal half = 0.29 - up * 0.22;
            canvas.shape({at(-half, up), at(half, up), at(0, up + 0.44)}, 0x2F7155);
            canvas.shape({at(0, up), at(half, up), at(0, up + 0.44)}, SHADOW);
        }
        return;
    }
    canvas.disc(at(0.15, 0.5), height * 0.2, leaves.darker(118));
    canvas.disc(at(-0.15, 0.52), height * 0.21, leaves.darker(106));
    canvas.disc(at(0, 0.73), height * 0.25, leaves);
    canvas.disc(at(-0.08, 0.8), height * 0.11, leaves.lighter(112));
}

void Outdoors::bush(QPointF foot)
{
    const QColor bloom = dice.pick({0xFFFFFF, 0xFFC2D4, 0xFFE37A});
    // The middle comes last, to stand in front. Its factor is 108, which brightens, while the
    // sides get 94, which darkens.
    for (const int side : {-1, 1, 0})
        canvas.disc(foot + QPointF(side * 8, side == 0 ? -9 : -5), side == 0 ? 10 : 7,
                    weather.leaves.lighter(108 - 14 * side * side));
    for (int i = 0; i < 6; ++i)
        canvas.disc(foot + QPointF{dice.real(-10, 10), dice.real(-13, -3)}, 1.2, bloom);
}

void Outdoors::fence(qreal left, qreal right, qreal foot, const QColor& colour)
{
    for (const int up : {6, 15})
        canvas.box({left, foot - up, right - left, 2}, colour.darker(115));
    // A pale is drawn if it starts before the right end, so the last may reach past it: from 95 to
    // 305 it starts at 303 and ends at 307.5.
    for (int i = 0; i * 8 < right - left; ++i)
        canvas.box({left + i * 8, foot - 21, 4.5, 21}, colour, 1.8);
}

void Outdoors::window(const QRectF& area)
{
    canvas.box(area.adjusted(-1.5, -1.5, 1.5, 1.5), OFF_WHITE);
    canvas.box(area, weather.glass.darker(dice.between(98, 122)));
    canvas.shape({area.topLeft(), area.topRight(), area.bottomLeft()}, SHINE);
    canvas.box({area.center().x() - 0.5, area.top(), 1, area.height()}, OFF_WHITE);
}

void Outdoors::cloud(QPointF centre, qreal size)
{
    const QColor white = 0xFBFCFE;
    canvas.box({centre.x() - 2.6 * size, centre.y(), 5.2 * size, size}, white, size / 2);
    canvas.disc(centre + QPointF(-0.6 * size, -0.1 * size), size, white);
    canvas.disc(centre + QPointF(0.8 * size, 0.1 * size), size * 0.75, white);
}

void Outdoors::hills(qreal horizon, qreal height, const QColor& colour)
{
    const qreal phase = dice.real(0, 6);
    const qreal length = dice.real(45, 80);
    // The outline begins with the two bottom corners, right then left, so that the crest can
    // follow from left to right without crossing it. The wave keeps the crest between 0.55 and
    // 1.45 of the height: 11 to 29 units for a height of 20.
    QList<QPointF> outline{{SCENE_WIDTH, horizon + 1}, {0, horizon + 1}};
    for (int x = 0; x <= SCENE_WIDTH; x += 4)
        outline.append(QPointF(x, horizon - height * (1 + 0.45 * std::sin(phase + x / length))));
    canvas.shape(outline, colour);
}

} // namespace portal
