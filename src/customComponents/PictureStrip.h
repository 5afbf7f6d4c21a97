#pragma once

#include "customComponents/PhotoPage.h"
#include "platform/controls/ScrollContainer.h"

class PhotoLoader;
class Popups;
class Record;

/// The photos of a listing form, one per page: those the listing has, and those the user adds.
class PictureStrip : public ScrollContainer {
public:
    PictureStrip();

    void openCamera();
    void useCameraRoll();
    /// Loads a listing's image records one after the other.
    void showExisting(const Record& images, int index = 0);

    /// A new photo is in place.
    Signal<> photoAdded;
    /// The delete button of an existing photo was tapped; its image record and its page.
    Signal<const Record&, PhotoPage&> deleteTapped;

private:
    template <class Tile>
    void addTile(QPointer<PhotoPage>& latest);
    void refresh(QPointer<PhotoPage>& latest, bool dropTile);
    PhotoPage* addExisting(const Record& image, const QImage& photo);

    Inject<Popups> popups_;
    Inject<PhotoLoader> photos_;
    /// The tile of each kind that is waiting for its photo.
    QPointer<PhotoPage> camera_;
    QPointer<PhotoPage> pictureBrowser_;
    QPointer<Sprite> spinner_;
};
