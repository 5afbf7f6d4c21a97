#pragma once

/// The state of the side menu.
struct SlideMenuModel {
    bool menuIsShown = false;
    /// Set by the first tap on an entry, and never cleared.
    bool menuItemIsSelected = false;
};
