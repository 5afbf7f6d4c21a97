#pragma once

#include "Constants.h"
#include "platform/display/AssetStore.h"
#include "platform/display/Bitmap.h"

/// Darkens a photo towards its bottom. It is a narrow strip stretched wide, so that every card does not cost a second
/// texture as large as its photo.
class Shade : public Bitmap {
public:
    Shade() : Bitmap(Inject<AssetStore>()->getTexture(Constants::DETAILS_GRADIENT, STRIP, Fit::Stretch))
    {
        setObjectName("shade");
    }

private:
    static constexpr QSize STRIP{4, 256};
};
