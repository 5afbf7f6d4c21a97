/*
 * Paints the inside of a room and its furnishings in one matching set of colours. The constructor
 * picks a Decor and covers the canvas with wall, floor and skirting. The other methods each draw a
 * piece over what is already there, so the caller sets the depth by the order of its calls.
 */
#include "art/Room.h"

#include "art/Scenes.h"

namespace portal {

constexpr qreal FLOOR = 226;

Room::Room(Canvas& canvas, Dice& dice)
    : decor(dice.pick<Decor>({
          {0xF0E4D2, 0x3F7C85, 0xE9A23B, 0xC0925F},
          {0xCFE0D5, 0xC96F4F, 0xF2D492, 0xB98A5B},
          {0xD3E0EC, 0x3B5580, 0xEE9B84, 0xD1AC7C},
          {0xF2D9CE, 0x66856A, 0xD9825B, 0xA87850},
          {0xE6E4E0, 0xDDA83F, 0x45657D, 0x9C7350},
          {0x6E9497, 0xD8C6A8, 0xD9694C, 0xBE9464},
          {0xE2DAEA, 0x75608F, 0xF0C15C, 0xCBA577},
          {0xF5EBC8, 0x71808F, 0xC9574A, 0xB08457},
      })),
      canvas(canvas), dice(dice)
{
    canvas.fade({0, 0, SCENE_WIDTH, FLOOR}, decor.wall.lighter(103), decor.wall.darker(107));
    if (dice.percent(35)) {
        for (int x = 0; x < SCENE_WIDTH; x += 20)
            canvas.box(QRectF(x, 0, 9, FLOOR), QColor(255, 255, 255, 34));
    }
    canvas.fade({0, FLOOR, SCENE_WIDTH, SCENE_HEIGHT - FLOOR}, decor.wood.darker(108), decor.wood.lighter(115));
    // The joints of the boards fan out towards the viewer: the one that meets the wall at x = 300
    // reaches 370 at the bottom edge.
    for (int x = -200; x <= 200; x += 25)
        canvas.line({{200.0 + x, FLOOR}, {200 + x * 1.7, SCENE_HEIGHT}}, SHADOW, 0.7);
    canvas.box({0, FLOOR - 7, SCENE_WIDTH, 7}, OFF_WHITE);
}

void Room::window(const QRectF& area)
{
    canvas.box(area.adjusted(-4, -4, 4, 4), OFF_WHITE);
    canvas.fade(area, 0x79BFEC, 0xE2F4FA);
    for (int i = 0; i < 5; ++i) {
        const QPointF foot = area.bottomLeft() + QPointF(i * area.width() / 5, 0);
        canvas.box({foot - QPointF(0, dice.real(12, 44)), foot + QPointF(area.width() / 5, 0)},
                   QColor(0xA9C6D8).darker(dice.between(95, 112)));
    }
    canvas.box({area.center().x() - 1.5, area.top(), 3, area.height()}, OFF_WHITE);
    canvas.box({area.left(), area.top() + area.height() * 0.3, area.width(), 2.5}, OFF_WHITE);
    // A curtain is three folds of 7.5 at steps of 7, so 21.5 wide in all. The left one starts 17
    // outside the glass and the right one 4 inside it, so both overlap the glass by about 4 units.
    for (const qreal x : {area.left() - 17, area.right() - 4}) {
        for (int fold = 0; fold < 3; ++fold)
            canvas.box({x + fold * 7, area.top() - 11, 7.5, area.height() + 30},
                       decor.accent.darker(100 + fold % 2 * 10), 3);
    }
    canvas.line({area.topLeft() - QPointF(21, 11), area.topRight() + QPointF(21, -11)}, 0x4A4340, 2.2);
}

void Room::pictures(QPointF centre)
{
    const int count = dice.between(1, 3);
    const qreal width = count == 1 ? 84 : 108.0 / count;
    for (int i = 0; i < count; ++i) {
        // Centres the row for any count; the 4 is half the gap of 8. Three frames of 36 run from
        // 62 left of the centre to 62 right of it, and two of 54 from 58 to 58.
        const QRectF frame(centre.x() + (i - count / 2.0) * (width + 8) + 4, centre.y() - 24, width, 48);
        const QRectF art = frame.adjusted(5, 5, -5, -5);
        canvas.box(frame, decor.wood.darker(140));
        canvas.box(frame.adjusted(2, 2, -2, -2), OFF_WHITE);
        // The margin of 7 keeps a sun of radius 6 inside the picture.
        canvas.disc(art.topLeft() + QPointF(dice.real(7, art.width() - 7), 9), 6, decor.accent);
        for (const QColor& hill : {decor.furniture.lighter(135), decor.furniture})
            canvas.shape({art.bottomLeft(), art.topLeft() + QPointF{dice.real(3, art.width() - 3), dice.real(10, 26)},
                          art.bottomRight()},
                         hill);
    }
}

void Room::plant(QPointF foot, qreal height)
{
    // The painter is shared with the rest of the scene, so the shift and scale must be undone at
    // the end, or later shapes would land elsewhere.
    canvas.painter.save();
    canvas.painter.translate(foot);
    // The plant is drawn as if 80 high and then scaled, so a height of 40 halves everything, pot
    // included.
    canvas.painter.scale(height / 80, height / 80);
    // The outermost leaves come first, so the lighter upright one ends up in front. They turn
    // about a point 18 above the foot, inside the pot, which is painted afterwards and hides their
    // lower ends.
    for (const int lean : {-42, 42, -21, 21, 0}) {
        canvas.painter.save();
        canvas.painter.translate(0, -18);
        canvas.painter.rotate(lean);
        canvas.oval({0, -28}, 6, 30 - std::abs(lean) / 7.0, QColor(0x4C9A62).darker(100 + std::abs(lean)));
        canvas.painter.restore();
    }
    canvas.shape({{-13, -24}, {13, -24}, {9, 0}, {-9, 0}}, dice.pick({0xC9734F, 0xFBF8F2, 0x4A4F5A}));
    canvas.painter.restore();
}

void Room::standingLamp(QPointF foot, qreal height)
{
    const QPointF bulb = foot - QPointF(0, height);
    canvas.disc(bulb - QPointF(0, 6), 23, SHINE);
    // One stroke makes base and pole: along the base, back to its middle and up.
    canvas.line({foot - QPointF(6, 0), foot + QPointF(6, 0), foot, bulb}, 0x4A4340, 2);
    canvas.shape({bulb + QPointF(-13, 2), bulb + QPointF(13, 2), bulb + QPointF(8, -17), bulb + QPointF(-8, -17)},
                 0xFFE6A3);
}

void Room::hangingLamp(QPointF bulb)
{
    canvas.line({{bulb.x(), 0}, bulb}, 0x4A4340, 1);
    canvas.disc(bulb, 4.5, 0xFFE6A3);
    // Drawn after the bulb, so the shade hides its upper half.
    canvas.shape({bulb + QPointF(-15, 0), bulb + QPointF(15, 0), bulb + QPointF(5, -14), bulb + QPointF(-5, -14)},
                 decor.furniture.darker(120));
}

void Room::table(const QRectF& area)
{
    const QColor wood = decor.wood.darker(150);
    canvas.line({area.topLeft() + QPointF(10, 2), area.bottomLeft() + QPointF(5, 0)}, wood, 3);
    canvas.line({area.topRight() + QPointF(-10, 2), area.bottomRight() - QPointF(5, 0)}, wood, 3);
    canvas.box({area.topLeft(), QSizeF(area.width(), 5)}, OFF_WHITE, 2);
}

void Room::cabinet(const QRectF& area, const QColor& colour)
{
    canvas.box(area, colour.darker(120));
    canvas.box(area.adjusted(1, 1, -1, -1), colour, 1);
    canvas.box({area.center().x() - 6, area.top() + 7, 12, 2}, colour.darker(170), 1);
}

// The rug lies at a fixed height on the floor, so it must be drawn before the furniture that
// stands on it.
void Room::rug(qreal centre)
{
    canvas.oval({centre, 266}, 128, 23, decor.accent.lighter(112));
    canvas.oval({centre, 266}, 112, 18, SHINE);
}

} // namespace portal
