/*
 * Holds the size, shared colours and drawing functions of the scenes, so that the painters work on
 * one grid of 400 by 300 units.
 */
#pragma once

#include "art/Canvas.h"
#include "data/Dice.h"

namespace portal {

/// The measures in which every scene is drawn.
inline constexpr int SCENE_WIDTH = 400;
inline constexpr int SCENE_HEIGHT = 300;

// Translucent, with an alpha of 36 out of 255, so it darkens whatever is already drawn under it;
// SHINE lightens in the same way.
inline constexpr QColor SHADOW(20, 25, 40, 36);
inline constexpr QColor SHINE(255, 255, 255, 60);
inline constexpr QColor OFF_WHITE(0xFB, 0xF8, 0xF2);

void drawHouse(Canvas& canvas, Dice& dice);
void drawBlock(Canvas& canvas, Dice& dice);
void drawPlot(Canvas& canvas, Dice& dice);

void drawLivingRoom(Canvas& canvas, Dice& dice);
void drawKitchen(Canvas& canvas, Dice& dice);
void drawBedroom(Canvas& canvas, Dice& dice);

} // namespace portal
