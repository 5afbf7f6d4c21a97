#pragma once

#include "mediators/ScreenMediator.h"
#include "views/ErrorPopupView.h"

/// Carries out what the buttons of a message popup confirm. The work it starts outlives the popup, which its own
/// progress popup replaces.
class ErrorPopupMediator : public ScreenMediator<ErrorPopupView> {
private:
    void viewAdded(ErrorPopupView& view) override;
    void confirm(const ErrorPopupView& view);
};
