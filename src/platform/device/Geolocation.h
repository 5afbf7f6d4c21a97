#pragma once

#include "platform/wiring/Clock.h"

struct GeoPosition {
    double latitude;
    double longitude;
};

/// The device's position service.
class Geolocation {
public:
    virtual ~Geolocation() = default;

    /// Reports positions until the owner ends. Without a position source, or while access is denied, it is silent.
    virtual void watch(ListenerSet& owner, Duration interval, std::function<void(GeoPosition)> onUpdate);
};
