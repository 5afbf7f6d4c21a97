#pragma once

#include "platform/display/View.h"

#include <array>

/// One picture per deal type, each with its label.
class HomeView : public View {
public:
    /// Starts rendering the pictures, for a home screen that is soon to be shown.
    static void prepare();

    /// In the order of `DealType::ALL`; a tile is a picture with its label.
    std::array<Sprite*, 3> tiles{};

private:
    void postConstruct() override;
};
