#pragma once

#include "platform/display/Quad.h"
#include "platform/display/View.h"
#include "utils/Metrics.h"

/// The blank under the map of a single listing.
class MapDetailsView : public View {
private:
    void postConstruct() override { place<Quad>(Metrics().belowHeader, Constants::WHITE); }
};
