#pragma once

#include "models/constants/Screen.h"
#include "platform/display/View.h"

/// A new view for the screen.
std::unique_ptr<View> createView(Screen screen);
