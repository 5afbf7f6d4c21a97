#pragma once

#include "models/constants/Screen.h"

#include <QStringList>

/// What the drum picker can be asked to choose. "rooms" and "price" are ranges and show two lists.
namespace DrumType {

inline constexpr auto ROOMS = "rooms";
inline constexpr auto PRICE = "price";
inline constexpr auto TIME = "time";
inline constexpr auto PROPERTY = "property";
inline constexpr auto CURRENCY = "currency";
inline constexpr auto SORT = "sort";
inline constexpr auto RADIUS = "radius";
inline constexpr auto REGION = "region";
inline constexpr auto CITY = "city";
inline constexpr auto DEAL_TYPE = "deal_type";
inline constexpr auto LANGUAGE = "language";

} // namespace DrumType

/// A request for the drum picker.
struct DrumData {
    /// The rows' labels.
    QStringList data;
    QString drumType;
    /// The screen that gets the answer.
    Screen retrieveView{};
    /// The listing forms get this id of the button that asked as their answer.
    QString initializer;
    int selectedItemIndex = -1;
    /// The id of each row of a region or city picker; names alone can repeat.
    QStringList ids;

    bool isRange() const { return drumType == DrumType::ROOMS || drumType == DrumType::PRICE; }
};
