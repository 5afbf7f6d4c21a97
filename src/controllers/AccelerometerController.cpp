/*
 * Turns accelerometer readings into one of four orientations and keeps the latest, which getDegree
 * reports as an angle. Until a reading comes, it is Default, 90 degrees.
 */
#include "controllers/AccelerometerController.h"

#include "events/GameEvent.h"
#include "platform/wiring/Clock.h"
#include "platform/wiring/Log.h"

#include <numbers>

void AccelerometerController::postConstruct()
{
    qCDebug(debugLog, "[AccelerometerController] is initialized.");
    accelerometer_->updated.listen(lifetime, [this](double x, double y) { currentOrientation_ = orientationOf(x, y); });
    // Looking for the sensor takes a moment that the first screen should not wait for.
    Inject<Clock>()->after(lifetime, 1s, [this] { accelerometer_->start(); });
    Inject<EventDispatcher>()->listen(GameEvent::INVALIDATE_PICTURE_CONTAINER, lifetime, [this] {
        qCDebug(debugLog, "[AccelerometerController] The camera is held at %d degrees.", getDegree());
    });
}

AccelerometerController::Orientation AccelerometerController::orientationOf(double x, double y)
{
    // About 0.707, the sine of 45 degrees. A y of 0.8 gives Default whatever x is; with y at 0.5,
    // an x of 0.6 gives Left, reported as -90.
    constexpr double TILT = std::numbers::sqrt2 / 2;
    if (y >= TILT)
        return Orientation::Default;
    if (y <= -TILT || x == 0)
        return Orientation::UpsideDown;
    return x > 0 ? Orientation::Left : Orientation::Right;
}
