#pragma once

#include "models/constants/C_PopupMessageType.h"
#include "platform/storage/Record.h"

/// A request for a message popup. A question carries what its YES acts on.
struct PopupMessageVO {
    QString popupMessage;
    QString popupType;
    /// The address of the saved search to delete.
    QString propertyUrl;
    /// The values of the listing to update.
    Record payload;
};
