#include "customComponents/PhotoTile.h"

#include "TextConstants.h"
#include "customComponents/BusyIndicator.h"
#include "customComponents/CustomTextInputField.h"
#include "events/GameEvent.h"
#include "platform/controls/Button.h"
#include "platform/device/Devices.h"
#include "platform/imaging/PictureCodec.h"
#include "platform/imaging/PicturePool.h"
#include "utils/PhotoProcessing.h"

PhotoTile::PhotoTile(PhotoSource& source, const QString& title, bool isCamera)
{
    entry_->isCamera = isCamera;
    source.request(listeners, {title, TextConstants::CANCEL(), TextConstants::NO_PICTURES()},
                   [this](const QByteArray& file) { process(file); });
}

void PhotoTile::process(const QByteArray& file)
{
    spinner_ = add<BusyIndicator>(photoArea().center());
    const QSize pixels = (photoArea().size() * Bitmap::pixelRatio()).toSize();
    pool_->planAndRun(
        listeners, file, [](const QByteArray& body) { return PictureCodec::plan(body, {}, PictureCodec::OWN_LIMIT); },
        [pixels](const QByteArray& body) { return processPhoto(body, pixels); },
        [this](const ProcessedPhoto& photo) { photo.isNull() ? tellForm(true) : show(photo); });
}

void PhotoTile::show(const ProcessedPhoto& photo)
{
    spinner_->dispose();
    showPhoto(photo.preview, TextConstants::CAPTION());
    entry_->image = photo.jpeg;
    Constants::cameraArray().push_back(entry_);

    captionTextField->textInput->textChanged.listen(listeners, [this] { entry_->caption = captionTextField->text(); });
    listeners.onTap(deleteButton, [this] { remove(); });
    // A form that failed half-way stays open, but what the portal already has is no longer this tile's to change.
    entry_->uploaded.listen(listeners, [this] {
        deleteButton->setVisible(false);
        captionTextField->setEnabled(false);
    });
    tellForm(false);
}

void PhotoTile::remove()
{
    std::erase(Constants::cameraArray(), entry_);
    dispose();
    tellForm(false);
}

void PhotoTile::tellForm(bool dropTile)
{
    dispatcher_->dispatch(entry_->isCamera ? GameEvent::INVALIDATE_PICTURE_CONTAINER
                                           : GameEvent::INVALIDATE_PICTURE_CONTAINER_CAMERA_ROLL,
                          dropTile);
}

OrvaneCamera::OrvaneCamera() : PhotoTile(*Inject<Devices>()->camera, TextConstants::USE_CAMERA(), true) {}

CameraRollPictures::CameraRollPictures() : PhotoTile(*Inject<Devices>()->cameraRoll, TextConstants::GALLERY(), false) {}
