#pragma once

#include "models/vo/DrumData.h"

/// What controllers and other mediators call on the header.
class HeaderActions {
public:
    virtual ~HeaderActions() = default;

    virtual void backButtonTouchHandler() = 0;
    /// Closes the details overlay.
    virtual void resultsButtonTouchHandler() = 0;
    /// Removes the listing of the details overlay from the saved ones.
    virtual void deleteProperty() = 0;
};

/// What controllers call on the drum picker.
class DrumActions {
public:
    virtual ~DrumActions() = default;

    virtual void showDrum(const DrumData& request) = 0;
    virtual void drumCancelButtonEventHandler() = 0;
};
