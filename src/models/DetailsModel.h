#pragma once

#include "platform/storage/Record.h"

/// The listing that the details overlay shows. While its pager is open both records follow the page shown.
struct DetailsModel {
    /// Null for a listing that did not come from a list.
    Record resultsObject;
    Record currentProperty;
    bool isComingFromMap = false;

    /// What the header's save and remove buttons act on.
    Record shownProperty() const { return resultsObject.isNull() ? currentProperty : resultsObject; }
};
