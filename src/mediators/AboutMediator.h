#pragma once

#include "mediators/ScreenMediator.h"
#include "views/AboutView.h"

/// The about screen has no controls; it only announces itself.
class AboutMediator : public ScreenMediator<AboutView> {
private:
    void viewAdded(AboutView&) override { announce("AboutPage", TextConstants::ABOUT()); }
};
