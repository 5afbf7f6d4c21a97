#pragma once

#include "platform/display/Sprite.h"
#include "platform/storage/Record.h"

class PhotoLoader;

/// A listing's first photo, filling an area. A spinner turns until it, or the picture for no photo, fades in.
class ListingPhoto : public Sprite {
public:
    static constexpr Duration FADE_DURATION = 1s;

    /// A `shaded` photo darkens towards its bottom, for white text to stand on.
    ListingPhoto(const Record& listing, QSizeF size, bool shaded);

private:
    void show(const QImage& photo, bool shaded);

    Inject<PhotoLoader> photos_;
    Sprite* spinner_ = nullptr;
};
