/*
 * Takes a new photo from the device to the form. The constructor requests a file, `process` turns
 * it into a JPEG and a preview, adds `entry_` to the pending photos and tells the form by an
 * event. From then on the entry holds what must last: `fetch` makes the picture from its JPEG,
 * `decorate` ties the caption to it, and `remove` takes it off the list.
 */
#include "customComponents/PhotoTile.h"

#include "TextConstants.h"
#include "customComponents/CustomTextInputField.h"
#include "events/GameEvent.h"
#include "platform/controls/Button.h"
#include "platform/device/Devices.h"
#include "platform/display/Bitmap.h"
#include "platform/imaging/PictureCodec.h"
#include "platform/imaging/PicturePool.h"
#include "utils/PhotoProcessing.h"

namespace {

QSize pixelsOf(QSizeF size)
{
    // An area of 300 by 360 at a pixel ratio of 2 gives 600 by 720.
    return (size * Bitmap::pixelRatio()).toSize();
}

} // namespace

PhotoTile::PhotoTile(PhotoSource& source, const QString& title, bool isCamera) : PhotoPage(TextConstants::CAPTION())
{
    // Set before the request, because `tellForm` chooses its event by it.
    entry_->isCamera = isCamera;
    source.request(listeners, {title, TextConstants::CANCEL(), TextConstants::NO_PICTURES()},
                   [this](const QByteArray& file) { process(file); });
}

void PhotoTile::process(const QByteArray& file)
{
    const QSize pixels = pixelsOf(photoArea().size());
    // This work belongs to the tile's own `listeners`, not to those of the view, so a photo still
    // joins the list if its page is scrolled away meanwhile.
    pool_->planAndRun(
        listeners, file, [](const QByteArray& body) { return PictureCodec::plan(body, {}, PictureCodec::OWN_LIMIT); },
        [pixels](const QByteArray& body) { return processPhoto(body, pixels); },
        [this](const ProcessedPhoto& photo) {
            // Without a usable photo nothing joins the list, and the form is told to drop the
            // tile.
            if (photo.isNull()) {
                tellForm(true);
                return;
            }
            entry_->image = photo.jpeg;
            Constants::cameraArray().push_back(entry_);
            // Shown at once if the tile is in view; otherwise it is made again when the tile comes into view.
            preview_ = photo.preview;
            fetchAgain();
            // `fetch` has already taken the preview if the tile is in view; if not, it is let go
            // here, and the JPEG stays.
            preview_ = QImage();
            tellForm(false);
        });
}

void PhotoTile::fetch(ListenerSet& owner, Shown shown)
{
    if (!preview_.isNull()) {
        shown(std::exchange(preview_, {}));
        return;
    }
    // Nothing has come from the device yet. The spinner stays until `process` calls `fetchAgain`.
    if (entry_->image.isEmpty())
        return;
    // Back in view, the preview is made again from the JPEG, which is upright and has no tag.
    const QSize pixels = pixelsOf(photoArea().size());
    pool_->planAndRun(
        owner, entry_->image,
        [pixels](const QByteArray& body) { return PictureCodec::plan(body, pixels, PictureCodec::OWN_LIMIT); },
        [pixels](const QByteArray& body) { return PictureCodec::decode(body, pixels, PictureCodec::OWN_LIMIT); },
        std::move(shown));
}

void PhotoTile::decorate(ListenerSet& owner)
{
    // The caption lives in the entry, so it returns when the page is made again.
    captionTextField->setText(entry_->caption);
    captionTextField->textInput->textChanged.listen(owner, [this] { entry_->caption = captionTextField->text(); });
    owner.onTap(deleteButton, [this] { remove(); });
    // A form that failed half-way stays open, but what the portal already has is no longer this tile's to change.
    const auto keep = [this] {
        deleteButton->setVisible(false);
        captionTextField->setEnabled(false);
    };
    // Both are needed: the signal covers an upload that ends while the page is shown, the flag one
    // that ended while it was away.
    entry_->uploaded.listen(owner, keep);
    if (entry_->isUploaded)
        keep();
}

void PhotoTile::remove()
{
    std::erase(Constants::cameraArray(), entry_);
    dispose();
    // False, since the tile has disposed of itself; true would make the strip drop a tile of this
    // kind that still waits for its photo.
    tellForm(false);
}

void PhotoTile::tellForm(bool dropTile)
{
    // Each kind has its own event, as the strip keeps one waiting tile for each.
    dispatcher_->dispatch(entry_->isCamera ? GameEvent::INVALIDATE_PICTURE_CONTAINER
                                           : GameEvent::INVALIDATE_PICTURE_CONTAINER_CAMERA_ROLL,
                          dropTile);
}

OrvaneCamera::OrvaneCamera() : PhotoTile(*Inject<Devices>()->camera, TextConstants::USE_CAMERA(), true) {}

CameraRollPictures::CameraRollPictures() : PhotoTile(*Inject<Devices>()->cameraRoll, TextConstants::GALLERY(), false) {}
