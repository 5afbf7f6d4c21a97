#pragma once

#include "models/constants/Screen.h"

#include <QString>

#include <vector>

/// Where the user is and has been.
struct GameModel {
    /// The screens opened so far; the last one is on show.
    std::vector<Screen> viewsStack;
    /// What lies under the details, by its title.
    QString previousView;
    bool previousHasMap = false;

    bool isCurrent(Screen screen) const { return !viewsStack.empty() && viewsStack.back() == screen; }

    /// Takes that screen off the stack if it is the one on show, so that Back will not return to it. False if not.
    bool forgetCurrent(Screen screen)
    {
        if (!isCurrent(screen))
            return false;
        viewsStack.pop_back();
        return true;
    }
};
