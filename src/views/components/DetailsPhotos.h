#pragma once

#include "platform/display/Quad.h"
#include "platform/storage/Record.h"

class Analytics;
class PhotoStrip;

/// The top of a details page: its photos, overlaid with their count, the rooms and the saved mark.
/// A tap lifts the strip out into a gallery that covers the page.
class DetailsPhotos : public Quad {
public:
    DetailsPhotos(Record listing, Sprite& page);

    void addImage();
    void destroyImages();

    Signal<bool> galleryToggled;

private:
    void showOverlays();
    void showCount();
    void toggleGallery();
    void openGallery();
    void closeGallery();

    Inject<EventDispatcher> dispatcher_;
    Inject<Analytics> analytics_;
    Record listing_;
    Sprite& page_;
    PhotoStrip* photosContainer_;
    /// All that lies on the strip while it has photos.
    Sprite* overlays_;
    Sprite* countBand_ = nullptr;
    Sprite* gallery_ = nullptr;
};
