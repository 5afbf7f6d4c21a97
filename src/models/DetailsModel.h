#pragma once

#include "platform/storage/Record.h"

/// The listing that the details overlay shows. While its pager is open both records follow the page shown.
struct DetailsModel {
    /// The record chosen in a list; null when the map opened the details.
    Record resultsObject;
    Record currentProperty;
    bool isComingFromMap = false;

    /// What the header's save and remove buttons act on.
    Record shownProperty() const { return resultsObject.isNull() ? currentProperty : resultsObject; }
};
