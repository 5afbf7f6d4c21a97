#pragma once

#include "platform/display/View.h"

class Button;
class List;

/// The main menu, which lies under the screen until the screen slides aside.
class SlidingMenuView : public View {
public:
    /// The entries, top to bottom; the first three are the deal types.
    enum Entry { ForSale, ForRent, ForHoliday, Filters, Profile, Settings, About };

    void refreshMenuLabels();

    List* menu = nullptr;
    Button* signOutBtn = nullptr;

private:
    void postConstruct() override;
};
