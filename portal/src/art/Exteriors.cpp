/*
 * Draws three outdoor scenes: a house, a block of flats and a building plot. Each first builds an
 * Outdoors, which paints sky, hills and grass, and then adds its own shapes from back to front,
 * since a later shape covers an earlier one. What varies comes from the one Dice passed in, so an
 * added or moved draw shifts the values of the draws after it.
 */
#include "art/Outdoors.h"
#include "art/Scenes.h"

namespace portal {
namespace {

void drawRoof(Canvas& canvas, Dice& dice, const QRectF& walls, const QColor& wall, const QColor& roof)
{
    const QPointF left = walls.topLeft() - QPointF(10, -2);
    const QPointF right = walls.topRight() + QPointF(10, 2);
    const QPointF peak(walls.center().x(), walls.top() - dice.real(42, 56));
    // The chimney is drawn first so that the roof covers its foot.
    canvas.box({peak.x() + 32, peak.y() + 1, 13, 40}, roof.darker(125));
    if (dice.percent(50)) {
        canvas.shape({walls.topLeft() + QPointF(0, 1), peak, walls.topRight() + QPointF(0, 1)}, wall.darker(107));
        canvas.line({left, peak, right}, roof, 8);
        canvas.disc(peak + QPointF(0, 27), 9, OFF_WHITE);
        canvas.disc(peak + QPointF(0, 27), 7, 0x7FB2CF);
    } else {
        // Half the length of the ridge: on walls 132 wide it reaches 39.6 units to each side of
        // the middle, which leaves sloping ends.
        const QPointF ridge(walls.width() * 0.3, 0);
        canvas.box({walls.topLeft(), QSizeF(walls.width(), 7)}, SHADOW);
        canvas.shape({left, peak - ridge + QPointF(0, 10), peak + ridge + QPointF(0, 10), right}, roof);
        canvas.line({left, right}, roof.darker(120), 3);
    }
}

// The corner is the bottom left of the front wall. The floors do not include the ground floor,
// which gets its own strip and entrance at the end.
void drawTower(Canvas& canvas, Dice& dice, Outdoors& outdoors, QPointF corner, int bays, int floors)
{
    constexpr qreal BAY = 22;
    constexpr qreal FLOOR = 19;
    const QColor wall = dice.pick({0xF3E3C6, 0xE9B48E, 0xD98468, 0xEDEFF0, 0xBCD3DC, 0xF2D48A});
    const QColor trim = dice.pick({0x4D6A82, 0xB5563F, 0x4F8A7B, 0x5A5763});
    // The extra 6 units even out the margins. With 3 bays the wall is 72 wide and the windows run
    // from 8 to 64, leaving 8 on both sides.
    const QRectF walls(corner + QPointF(0, -(floors + 1) * FLOOR - 6), corner + QPointF(bays * BAY + 6, 0));
    // The front wall covers all of this box but 11 units on the right, which stay visible as the
    // shaded side.
    canvas.box(walls.adjusted(0, 0, 11, 0), wall.darker(122));
    canvas.box(walls, wall);
    canvas.box({walls.left() - 2, walls.top() - 4, walls.width() + 15, 5}, trim);
    for (int floor = 0; floor < floors; ++floor) {
        for (int bay = 0; bay < bays; ++bay) {
            const QPointF at = walls.topLeft() + QPointF(8 + bay * BAY, 8 + floor * FLOOR);
            outdoors.window({at, QSizeF(12, 11)});
            // Odd bays get a balcony over the lower part of the window: the middle bay of 3, the
            // second and fourth of 5.
            if (bay % 2 == 1)
                canvas.box({at + QPointF(-4, 7), QSizeF(20, 7)}, trim.lighter(125), 1);
        }
    }
    canvas.box({walls.left(), corner.y() - FLOOR, walls.width(), FLOOR}, wall.darker(112));
    outdoors.window({walls.center().x() - 8, corner.y() - 15, 16, 14});
    canvas.box({walls.center().x() - 14, corner.y() - 19, 28, 3}, trim);
}

} // namespace

void drawHouse(Canvas& canvas, Dice& dice)
{
    constexpr qreal GROUND = 228;
    constexpr qreal FLOOR = 48;
    Outdoors outdoors(canvas, dice, 200);
    for (const int x : {25, 85, 320, 380})
        outdoors.tree({x + dice.real(-14, 14), dice.real(206, 218)}, dice.real(70, 115));

    const QColor wall = dice.pick({0xF7EBD3, 0xF3CF8B, 0xD9896A, 0xBFD8E3, 0xF2EFE9, 0xC9D8B6, 0xC79A6B});
    const QColor roof = dice.pick({0xB5483A, 0x4A5568, 0x7A4B38, 0x356B62, 0x8C3B4A});
    const int floors = dice.between(1, 2);
    const int bays = dice.between(3, 4);
    // The house stays centred on x = 218 whatever its bays: 3 give a left edge of 152 and a width
    // of 132, 4 give 130 and 176.
    const QRectF walls(218 - bays * 22, GROUND - floors * FLOOR - 10, bays * 44, floors * FLOOR + 10);
    if (dice.percent(65)) {
        // One unit wider than its offset, so the walls drawn later overlap it and no gap shows.
        const QRectF garage(walls.left() - 58, GROUND - 44, 59, 44);
        canvas.box(garage, wall.darker(110));
        canvas.box({garage.left() - 5, garage.top() - 5, 64, 6}, roof);
        for (int slat = 0; slat < 5; ++slat)
            canvas.box({garage.left() + 8, garage.top() + 10 + slat * 6.8, 42, 6.2}, OFF_WHITE);
    }
    canvas.box(walls, wall);
    canvas.box({walls.left(), GROUND - 6, walls.width(), 6}, wall.darker(145));
    drawRoof(canvas, dice, walls, wall, roof);
    for (int floor = 0; floor < floors; ++floor) {
        for (int bay = 0; bay < bays; ++bay)
            outdoors.window({walls.left() + 11 + bay * 44, GROUND - 42 - floor * FLOOR, 22, 24});
    }
    // The middle of the second bay (44 + 22). The door is drawn after the windows and hides the
    // ground-floor one there.
    const qreal door = walls.left() + 66;
    canvas.box({door - 14, GROUND - 45, 28, 45}, OFF_WHITE);
    canvas.box({door - 11, GROUND - 42, 22, 42}, roof.lighter(112));
    canvas.disc({door + 7, GROUND - 20}, 1.4, 0xF4D784);
    // The path widens from 28 units at the door to 72 at the bottom edge. At the foot of the fence
    // it reaches about 31 to each side, inside the 40 that the fence leaves open.
    canvas.shape({{door - 14, GROUND}, {door + 14, GROUND}, {door + 36, 300}, {door - 36, 300}}, 0xE6D9BF);
    for (const qreal x : {door - 36, door + 38, walls.right() + 2})
        outdoors.bush({x, GROUND + 5});
    const QColor fence = dice.pick({0xFBF8F2, 0xFBF8F2, 0xB98B5E});
    outdoors.fence(0, door - 40, 284, fence);
    outdoors.fence(door + 40, SCENE_WIDTH, 284, fence);
}

void drawBlock(Canvas& canvas, Dice& dice)
{
    constexpr qreal GROUND = 246;
    Outdoors outdoors(canvas, dice, 232);
    for (int x = -10; x < SCENE_WIDTH; x += 38) {
        const qreal top = dice.real(120, 190);
        canvas.box({QPointF(x, top), QPointF(x + 34, 232)}, outdoors.weather.horizon.darker(dice.between(110, 120)));
    }
    // The ranges keep the towers apart, shaded sides included. The left one ends by 45 + 72 + 11 =
    // 128 and the middle one starts at 130 or later; the middle one ends by 150 + 116 + 11 = 277
    // and the right one starts at 285 or later.
    drawTower(canvas, dice, outdoors, {dice.real(20, 45), GROUND - 4}, 3, dice.between(4, 6));
    drawTower(canvas, dice, outdoors, {dice.real(285, 305), GROUND - 4}, 3, dice.between(4, 8));
    drawTower(canvas, dice, outdoors, {dice.real(130, 150), GROUND}, 5, dice.between(6, 9));
    canvas.box({0, 262, SCENE_WIDTH, 38}, QColor(0xDDD8CE));
    canvas.box({0, 269, SCENE_WIDTH, 31}, QColor(0x69707C));
    for (int x = 8; x < SCENE_WIDTH; x += 40)
        canvas.box(QRectF(x, 287, 20, 2), OFF_WHITE);
    for (const int x : {18, 118, 282, 385})
        outdoors.tree({x + dice.real(-10, 10), 257}, dice.real(46, 68));

    const qreal car = dice.real(30, 320);
    const QColor paint = dice.pick({0xD94F45, 0xF2C14E, 0xF5F5F5, 0x3F7CC4});
    canvas.box({car + 9, 259, 27, 14}, paint, 6);
    canvas.box({car + 12, 261, 21, 7}, QColor(0xCBE6F2), 3);
    canvas.box({car, 267, 48, 11}, paint, 4);
    for (const int wheel : {11, 37}) {
        canvas.disc({car + wheel, 278}, 4.6, 0x2E323B);
        canvas.disc({car + wheel, 278}, 2, 0xC9CDD3);
    }
}

void drawPlot(Canvas& canvas, Dice& dice)
{
    Outdoors outdoors(canvas, dice, 155);
    if (dice.percent(50))
        canvas.oval({dice.real(80, 320), 170}, 110, 8, outdoors.weather.zenith.lighter(125));
    for (int x = 0; x < SCENE_WIDTH; x += 16) {
        if (dice.percent(70))
            outdoors.tree({x + dice.real(-5, 5), 159}, dice.real(22, 42));
    }
    // The first corner comes again at the end, so border.mid(1) still holds three sides: right,
    // front and left. The back is left to the fence.
    const QList<QPointF> border{{95, 200}, {305, 200}, {372, 272}, {28, 272}, {95, 200}};
    canvas.shape(border, outdoors.weather.grass.lighter(120));
    outdoors.fence(95, 305, 201, 0xC39A6B);
    canvas.line(border.mid(1), OFF_WHITE, 1.2);
    for (const QPointF& corner : border)
        canvas.line({corner, corner - QPointF(0, 15)}, 0xC9503F, 3);
    for (int i = 0; i < 90; ++i)
        canvas.disc({dice.real(0, SCENE_WIDTH), dice.real(206, SCENE_HEIGHT)}, 1.2,
                    dice.pick({0xFFFFFF, 0xFFE37A, 0xF2A0B4}));
    outdoors.tree({dice.real(25, 60), 222}, dice.real(95, 135));
    outdoors.tree({dice.real(335, 380), 216}, dice.real(70, 110));
    outdoors.bush({dice.real(130, 270), 216});
}

} // namespace portal
