#pragma once

#include "PendingPhotos.h"
#include "customComponents/PhotoPage.h"
#include "platform/device/PhotoSource.h"

class PicturePool;

/// The page of a new photo. It gets the photo from the device, keeps its entry of the pending photos, and tells its
/// form when the photo has come, has not come, or was deleted. Away from the view it keeps the JPEG alone.
class PhotoTile : public PhotoPage {
protected:
    PhotoTile(PhotoSource& source, const QString& title, bool isCamera);

    void fetch(ListenerSet& owner, Shown shown) override;
    void decorate(ListenerSet& owner) override;

private:
    void process(const QByteArray& file);
    void remove();
    void tellForm(bool dropTile);

    Inject<EventDispatcher> dispatcher_;
    Inject<PicturePool> pool_;
    std::shared_ptr<PendingPhoto> entry_ = std::make_shared<PendingPhoto>();
    /// The preview made with the JPEG, until it is shown.
    QImage preview_;
};

/// A tile whose photo is taken with the camera.
class OrvaneCamera : public PhotoTile {
public:
    OrvaneCamera();
};

/// A tile whose photo is picked from the camera roll.
class CameraRollPictures : public PhotoTile {
public:
    CameraRollPictures();
};
