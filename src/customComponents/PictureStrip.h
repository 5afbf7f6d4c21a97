#pragma once

#include "customComponents/PhotoPage.h"
#include "platform/controls/ScrollContainer.h"

class Popups;
class Record;

/// The photos of a listing form, one per page: those the listing has, and those the user adds. Every photo has its
/// page, but only the pages in view and beside it show theirs.
class PictureStrip : public ScrollContainer {
public:
    PictureStrip();

    void openCamera();
    void useCameraRoll();
    /// A page for each of a listing's image records.
    void showExisting(const Record& images);

    /// A new photo is in place.
    Signal<> photoAdded;
    /// The delete button of an existing photo was tapped; its image record and its page.
    Signal<const Record&, PhotoPage&> deleteTapped;

protected:
    void viewportChanged() override;

private:
    template <class Tile>
    void addTile(QPointer<PhotoPage>& latest);
    void refresh(QPointer<PhotoPage>& latest, bool dropTile);
    /// For a photo taller than its page.
    void growBy(qreal lacking);

    Inject<Popups> popups_;
    /// The tile of each kind that is waiting for its photo.
    QPointer<PhotoPage> camera_;
    QPointer<PhotoPage> pictureBrowser_;
    bool isAdding_ = false;
};
