#pragma once

#include "platform/display/View.h"

/// The logo, a line about the product, and its version.
class AboutView : public View {
private:
    void postConstruct() override;
};
