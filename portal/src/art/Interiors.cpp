/*
 * Draws three indoor scenes. A Room is built first, which picks the decor and paints wall and
 * floor, and then furniture is added from back to front. Cloth, cupboard fronts and wood take
 * shades of the room's decor, so the pieces match. Things that stand on a surface take its height
 * as their foot, such as the plant at 244 on the living room table, whose top is at 244.
 */
#include "art/Room.h"
#include "art/Scenes.h"

namespace portal {

void drawLivingRoom(Canvas& canvas, Dice& dice)
{
    Room room(canvas, dice);
    const QColor cloth = room.decor.furniture;
    const qreal centre = dice.real(135, 160);
    room.window({285, 55, 80, 115});
    room.pictures({centre, 108});
    room.hangingLamp({centre + dice.real(0, 70), 44});
    room.rug(centre + 20);
    room.standingLamp({centre - 108, 238}, 112);

    canvas.oval({centre, 244}, 95, 5, SHADOW);
    for (const qreal leg : {centre - 76, centre + 72})
        canvas.box({leg, 230, 4, 14}, room.decor.wood.darker(170));
    canvas.box({centre - 80, 200, 160, 35}, cloth.darker(122), 4);
    const int seats = dice.between(2, 3);
    for (int seat = 0; seat < seats; ++seat) {
        // The seats share 150 units: 3 of them start 50 apart and 2 start 75 apart, each slightly
        // narrower than its share so that a seam shows.
        const qreal left = centre - 75 + seat * 150.0 / seats;
        canvas.box({left, 162, 149.0 / seats, 48}, cloth, 9);
        canvas.box({left, 205, 149.0 / seats, 18}, cloth.lighter(114), 6);
    }
    for (const int side : {-1, 1}) {
        canvas.box({centre + side * 56 - 14, 180, 28, 26}, side < 0 ? room.decor.accent : OFF_WHITE, 7);
        canvas.box({centre + side * 82 - 9, 188, 18, 47}, cloth.darker(110), 8);
    }
    room.table({centre - 15, 244, 84, 28});
    room.plant({centre + 42, 244}, 26);
    room.plant({dice.real(300, 365), 250}, dice.real(70, 95));
}

void drawKitchen(Canvas& canvas, Dice& dice)
{
    Room room(canvas, dice);
    const QColor fronts = room.decor.furniture;
    const QColor uppers = dice.percent(50) ? fronts : OFF_WHITE;
    const QColor steel = 0xCDD3D9;
    const QColor iron = 0x3A3F48;
    room.window({305, 62, 64, 95});
    for (int tile = 0; tile < 16 * 6; ++tile) {
        // Sixteen tiles make a row: tile 37 is in row 2, column 5, at x = 130.5 and y = 131. A row
        // takes 16 * 12.5 = 200 units, the same as the five cupboards of 40.
        const int row = tile / 16;
        canvas.box({68 + tile % 16 * 12.5, 112 + row * 9.5, 11.8, 8.8}, OFF_WHITE.darker(dice.between(100, 106)));
    }
    room.cabinet({14, 84, 52, 54}, steel);
    room.cabinet({14, 138, 52, 96}, steel);
    // The stove is the third or fourth unit, so it starts at 148 or 188 and stays clear of the tap
    // near 110 and the plant at 250.
    const int stove = dice.between(2, 3);
    for (int unit = 0; unit < 5; ++unit) {
        const qreal x = 68 + unit * 40;
        room.cabinet({x, 172, 40, 62}, unit == stove ? steel : fronts);
        if (unit != stove) {
            room.cabinet({x, 58, 40, 54}, uppers);
            continue;
        }
        canvas.box({x + 5, 188, 30, 32}, iron, 3);
        canvas.box({x + 13, 58, 14, 40}, steel.darker(110));
        canvas.shape({{x + 13, 94}, {x + 27, 94}, {x + 40, 112}, {x, 112}}, steel.darker(120));
        canvas.box({x + 9, 152, 22, 15}, room.decor.accent, 3);
        canvas.line({{x + 7, 152}, {x + 33, 152}}, iron, 2);
    }
    // The worktop is drawn after the tiles and cupboards, to cover the gap between them from about
    // 168 to 172.
    canvas.box({66, 167, 205, 6}, room.decor.wood.darker(135), 1);
    canvas.line({{104, 166}, {104, 149}, {108, 145}, {114, 145}, {117, 151}}, steel.darker(150), 2.4);
    room.plant({250, 167}, 34);

    room.hangingLamp({285, 42});
    canvas.oval({305, 277}, 80, 6, SHADOW);
    for (const int side : {-1, 1}) {
        const qreal back = 305 + side * 70;
        canvas.line({{back, 204}, {back, 276}}, iron, 3);
        canvas.line({{back - side * 24, 244}, {back - side * 24, 276}}, iron, 3);
        canvas.line({{back, 243}, {back - side * 25, 243}}, room.decor.accent, 6);
    }
    room.table({256, 218, 98, 58});
    // The fruit comes before the bowl, which then hides the bottom of each piece.
    for (const int fruit : {298, 312, 305})
        canvas.disc(QPointF(fruit, 207), 4.6, dice.pick({0xE8743B, 0xD9483B, 0xA5C249}));
    canvas.shape({{289, 209}, {321, 209}, {314, 218}, {296, 218}}, fronts.darker(125));
}

void drawBedroom(Canvas& canvas, Dice& dice)
{
    Room room(canvas, dice);
    const Decor& decor = room.decor;
    const qreal centre = dice.real(140, 160);
    room.window({300, 52, 70, 112});
    room.pictures({centre, 92});
    room.rug(centre + 10);
    for (const int side : {-1, 1}) {
        room.cabinet({centre + side * 101 - 19, 198, 38, 38}, decor.wood.lighter(118));
        // The foot at 197 sets the lamp on top of the bedside cabinet, which begins at 198.
        room.standingLamp({centre + side * 101, 197}, 20);
    }
    canvas.box({centre - 74, 138, 148, 80}, dice.percent(50) ? decor.wood.darker(130) : decor.furniture.darker(125),
               dice.real(4, 20));
    // Draws a strip of bedding between two heights, widening towards the viewer. The half width
    // depends only on y, so the strips share the same slanting edges: 69 at 186 and about 91.7 at
    // 240, just inside the footboard's 92.
    const auto cover = [&](qreal top, qreal bottom, const QColor& colour) {
        const auto half = [](qreal y) { return 69 + (y - 186) * 0.42; };
        canvas.shape({{centre - half(top), top},
                      {centre + half(top), top},
                      {centre + half(bottom), bottom},
                      {centre - half(bottom), bottom}},
                     colour);
    };
    cover(186, 204, OFF_WHITE.darker(106));
    for (const qreal pillow : {centre - 60, centre + 6})
        canvas.box({pillow, 166, 54, 27}, OFF_WHITE, 9);
    canvas.box({centre - 15, 176, 30, 21}, decor.accent, 6);
    cover(202, 240, decor.furniture.lighter(112));
    cover(220, 232, decor.accent);
    canvas.box({centre - 88, 258, 176, 12}, decor.wood.darker(150), 2);
    // Comes after the bedding and the base so that it covers the blanket's lower edge.
    canvas.box({centre - 92, 238, 184, 25}, decor.furniture, 4);
    room.plant({dice.real(320, 370), 254}, dice.real(60, 90));
}

} // namespace portal
