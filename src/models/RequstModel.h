#pragma once

#include "platform/net/UrlVariables.h"

/// The last property search, which the lists and the map send again to switch between each other.
struct RequstModel {
    UrlVariables urlVariables;
};
