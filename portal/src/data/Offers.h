#pragma once

#include "art/Photos.h"
#include "data/Dice.h"
#include "data/Geography.h"

#include <string>

namespace portal {

/// A photo of an invented offer.
struct Shot {
    Scene scene;
    const char* caption; ///< May be null.
};

/// An invented offer: what a listing says apart from where it is and whose it is.
struct Offer {
    std::string dealType;
    std::string propertyType;
    int rooms = 0;  ///< 0: not given.
    int guests = 0; ///< 0: not given.
    double dollars = 0;
    std::string description;
    std::vector<Shot> shots;
};

/// Prices and the share of flats grow with the town.
Offer inventOffer(Dice& dice, const Town& town);
const char* inventStreet(Dice& dice);

} // namespace portal
