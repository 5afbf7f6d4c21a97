#pragma once

#include "mediators/ScreenMediator.h"
#include "views/TutorialView.h"

/// Leads from the tutorial to the home screen.
class TutorialMediator : public ScreenMediator<TutorialView> {
private:
    void viewAdded(TutorialView& view) override;
};
