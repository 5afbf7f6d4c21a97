#pragma once

#include "platform/wiring/Clock.h"

#include <QThread>

struct GeoPosition {
    double latitude;
    double longitude;
};

/// The device's position service. Finding and starting a source waits on plug-ins, serial ports and the system bus, so
/// sources live on a thread of their own; positions arrive on the main one.
class Geolocation {
public:
    virtual ~Geolocation();

    /// Reports positions until the owner ends. Without a position source, or while access is denied, it is silent.
    virtual void watch(ListenerSet& owner, Duration interval, std::function<void(GeoPosition)> onUpdate);

private:
    QThread thread_;
};
