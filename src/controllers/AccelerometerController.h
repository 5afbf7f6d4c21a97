#pragma once

#include "platform/device/Accelerometer.h"
#include "platform/wiring/Injector.h"

/// Keeps the device's rough orientation.
class AccelerometerController : public SharedObject {
public:
    int getDegree() const { return static_cast<int>(currentOrientation_); }

private:
    /// Each with the angle that it is reported as.
    enum class Orientation { Default = 90, Left = -90, Right = 270, UpsideDown = 180 };

    void postConstruct() override;
    static Orientation orientationOf(double x, double y);

    Inject<Accelerometer> accelerometer_;
    Orientation currentOrientation_ = Orientation::Default;
};
