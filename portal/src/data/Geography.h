#pragma once

#include <vector>

namespace portal {

/// A point on the globe, in degrees.
struct Spot {
    double lat = 0;
    double lon = 0;
};

/// A city, town or village.
struct Town {
    const char* name;
    Spot spot;
    int thousands; ///< Of inhabitants.

    double radiusKm() const;
};

/// A province and its towns, the seat first.
struct Province {
    const char* name;
    std::vector<Town> towns;
};

/// A part of the city that it names.
struct District {
    const char* city;
    const char* name;
    Spot spot;
};

const std::vector<Province>& provinces();
const std::vector<District>& districts();

double distanceKm(Spot from, Spot to);
Spot moved(Spot from, double northKm, double eastKm);

} // namespace portal
