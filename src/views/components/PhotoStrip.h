#pragma once

#include "platform/controls/ScrollContainer.h"
#include "platform/storage/Record.h"

class PhotoLoader;

/// A listing's photos side by side, one per page, each centred in whatever height the strip has.
class PhotoStrip : public ScrollContainer {
public:
    /// Shows no more than `Listing::MAX_PHOTOS` of them.
    explicit PhotoStrip(const Record& images);

    /// Fetches the photos one after the other. With none to fetch it shows the picture for no photo.
    void load();
    /// Stops fetching and frees the photos.
    void unload();
    /// Of the photo in view.
    QString caption() const { return images_.at(pageIndex())["caption"].text(); }
    int count() const { return images_.size(); }

    Signal<> firstPhotoShown;
    Signal<> allPhotosShown;

private:
    void layOut() override;
    void loadPhoto(int index);
    void append(const QImage& photo);

    Inject<PhotoLoader> photos_;
    Record images_;
    ListenerSet loading_{&listeners};
    bool isBrowsed_ = false;
};
