#pragma once

#include "platform/controls/VirtualList.h"
#include "platform/storage/Record.h"

/// A listing's photos side by side, one per page, each centred in whatever height the strip has. Only the page in
/// view and its neighbours exist, each fetching its own photo, so a listing of any number of photos holds three.
class PhotoStrip : public VirtualList {
public:
    PhotoStrip(const Record& images, qreal width);

    /// Shows the first page. With no photo at all it shows the picture for no photo.
    void load();
    /// Stops fetching and frees the photos.
    void unload();
    /// Of the photo in view.
    QString caption() const { return images_.at(pageIndex())["caption"].text(); }
    int photoCount() const { return images_.size(); }

    /// Once for each load, when its first photo, whichever it is, or the picture for no photo is shown.
    Signal<> firstPhotoShown;

protected:
    void layOut() override;

private:
    std::unique_ptr<Sprite> makeSlide(int index);

    Record images_;
    bool hasShown_ = false;
};
