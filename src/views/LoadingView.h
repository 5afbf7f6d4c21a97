#pragma once

#include "platform/display/View.h"

/// Covers the screen while the provinces are fetched.
class LoadingView : public View {
public:
    /// Opens the first screen and fills the other three layers.
    void loadAssets();

private:
    void postConstruct() override;
};
