#pragma once

#include "platform/wiring/Signal.h"

#include <QObject>

/// The pull of gravity along the device's axes. Without a sensor it never reports.
class Accelerometer {
public:
    virtual ~Accelerometer() = default;

    virtual void start();

    /// x and y, in units of gravity.
    Signal<double, double> updated;

private:
    std::unique_ptr<QObject> sensor_;
};
