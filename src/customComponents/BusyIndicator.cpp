/*
 * Centres a spinner image on the sprite's origin and sets its angle from the elapsed time, frame
 * by frame.
 */
#include "customComponents/BusyIndicator.h"

#include "Constants.h"
#include "platform/display/Image.h"
#include "utils/LoaderAssets.h"

namespace {
constexpr std::chrono::duration<qreal> TURN = 3s;
}

BusyIndicator::BusyIndicator(QPointF centre, qreal diameter)
{
    setObjectName("busyIndicator");
    setPosition(centre.toPoint());
    const qreal side = 2 * std::round(diameter / 2);
    auto* image = place<Image>(centredIn({}, {side, side}), LoaderAssets::SPINNER);
    // After 4.5s, 1.5 turns have passed; fmod leaves 0.5, an angle of 180 degrees.
    frames->everyFrame(listeners,
                       [image](Duration elapsed) { image->setRotation(360 * std::fmod(elapsed / TURN, 1)); });
}

qreal BusyIndicator::defaultDiameter()
{
    return Constants::screenWidth() / 12;
}
