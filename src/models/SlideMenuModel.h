#pragma once

/// The state of the side menu.
struct SlideMenuModel {
    bool menuIsShown = false;
    /// Whether any entry has been chosen from the menu since the start.
    bool menuItemIsSelected = false;
};
