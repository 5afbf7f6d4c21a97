#pragma once

#include "PendingPhotos.h"
#include "customComponents/PhotoPage.h"
#include "platform/device/PhotoSource.h"

class PicturePool;
struct ProcessedPhoto;

/// The page of a new photo. It gets the photo from the device, keeps its entry of the pending photos, and tells its
/// form when the photo has come, has not come, or was deleted.
class PhotoTile : public PhotoPage {
protected:
    PhotoTile(PhotoSource& source, const QString& title, bool isCamera);

private:
    void process(const QByteArray& file);
    void show(const ProcessedPhoto& photo);
    void remove();
    void tellForm(bool dropTile);

    Inject<EventDispatcher> dispatcher_;
    Inject<PicturePool> pool_;
    std::shared_ptr<PendingPhoto> entry_ = std::make_shared<PendingPhoto>();
    Sprite* spinner_ = nullptr;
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
