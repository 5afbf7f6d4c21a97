#pragma once

#include "platform/wiring/EventDispatcher.h"

#include <QString>

/// The drum picker's answers, sent once it has written the choice into the model. Each carries what was
/// picked: `DrumData::drumType`, except that a listing form gets its own `DrumData::initializer` back.
namespace FilterValuesChange {

inline constexpr EventType<QString> VALUE_CHANGE{"valueChnage"};
inline constexpr EventType<QString> SEARCH_VALUE_CHANGE{"searchValueChange"};
/// The only one that is sent on Cancel too, since the map has to move back.
inline constexpr EventType<QString> MAP_SEARCH_VALUE_CHANGE{"mapSearchValueChange"};
inline constexpr EventType<QString> ADD_PROPERTY_VALUE_CHANGE{"addPropertyValueChange"};
inline constexpr EventType<QString> EDIT_PROPERTY_VALUE_CHANGE{"editPropertyValueChange"};

} // namespace FilterValuesChange
