#pragma once

#include "models/constants/Screen.h"

#include <QString>

#include <vector>

/// Where the user is and has been.
struct GameModel {
    /// The screens opened so far; the last one is on show.
    std::vector<Screen> viewsStack;
    /// The title of the main screen shown last, to which closing the details returns.
    QString previousView;
    bool previousHasMap = false;
};
