#pragma once

#include "platform/controls/List.h"

/// Skins for lists of plain labels.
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
