#pragma once

#include "platform/controls/List.h"

/// The looks of list rows that are not cards.
namespace CustomListRenderer {

/// The drum picker's rows.
List::Skin initializeCustomSkin();
/// The phone and e-mail rows of the details.
List::Skin initializeCustomListSkin();
/// The recent searches.
List::Skin initializeCustomArrowSkin();
/// The side menu's entries.
List::Skin initializeMenuSkin();

} // namespace CustomListRenderer
