/*
 * Scales the accelerometer's readings from metres per second squared to multiples of gravity, so
 * 4.903325 on an axis is fired as 0.5.
 */
#include "platform/device/Accelerometer.h"

#include "platform/wiring/UncaughtErrors.h"

#include <QAccelerometer>

namespace {
constexpr double GRAVITY = 9.80665;
constexpr int UPDATES_PER_SECOND = 2;
} // namespace

void Accelerometer::start()
{
    if (QSensor::sensorsForType(QAccelerometer::sensorType).isEmpty())
        return;
    auto sensor = std::make_unique<QAccelerometer>();
    // There is no context object, so the connection lasts as long as the sensor, which this object
    // comes to own.
    QObject::connect(sensor.get(), &QSensor::readingChanged, [this, source = sensor.get()] {
        UncaughtErrors::guard(
            [&] { updated.fire(source->reading()->x() / GRAVITY, source->reading()->y() / GRAVITY); });
    });
    sensor->setDataRate(UPDATES_PER_SECOND);
    sensor->start();
    sensor_ = std::move(sensor);
}
