#include "customComponents/PictureStrip.h"

#include "Settings.h"
#include "customComponents/BusyIndicator.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/PhotoTile.h"
#include "events/GameEvent.h"
#include "flows/PhotoLoader.h"
#include "flows/Popups.h"
#include "platform/controls/Button.h"
#include "platform/net/Links.h"
#include "utils/Metrics.h"

namespace {

constexpr Duration SCROLL_TO_END = 2s;

QString addressOf(const Record& image)
{
    const Inject<Settings> settings;
    const QString url = image["url"].text();
    const bool isWhole = url.contains(settings->siteAddress) || url.contains(settings->imageAddress);
    return isWhole ? url : Links::join(settings->siteAddress, url);
}

} // namespace

PictureStrip::PictureStrip() : ScrollContainer(Qt::Horizontal)
{
    const Metrics m;
    setFrame({0, 0, m.inner, 4 * m.footer + m.field.height()});
    setPaging(true);
    Constants::cameraArray().clear();

    const Inject<EventDispatcher> dispatcher;
    dispatcher->listen(GameEvent::INVALIDATE_PICTURE_CONTAINER, listeners,
                       [this](bool drop) { refresh(camera_, drop); });
    dispatcher->listen(GameEvent::INVALIDATE_PICTURE_CONTAINER_CAMERA_ROLL, listeners,
                       [this](bool drop) { refresh(pictureBrowser_, drop); });
}

template <class Tile>
void PictureStrip::addTile(QPointer<PhotoPage>& latest)
{
    if (camera_ || pictureBrowser_)
        return;
    latest = content->place<Tile>(bounds());
    popups_->loading(latest->listeners, TextConstants::LOADING());
}

void PictureStrip::openCamera()
{
    addTile<OrvaneCamera>(camera_);
}

void PictureStrip::useCameraRoll()
{
    addTile<CameraRollPictures>(pictureBrowser_);
}

void PictureStrip::refresh(QPointer<PhotoPage>& latest, bool dropTile)
{
    PhotoPage* tile = std::exchange(latest, nullptr);
    if (tile && dropTile)
        tile->dispose();
    else if (tile)
        photoAdded.fire();
    scrollTo(maxScrollPosition(), SCROLL_TO_END);
    popups_->hide();
}

void PictureStrip::showExisting(const Record& images, int index)
{
    if (index >= images.size())
        return;
    photos_->loadAtWidth(listeners, addressOf(images.at(index)), width(), [this, images, index](const QImage& photo) {
        if (spinner_)
            spinner_->dispose();
        PhotoPage* page = addExisting(images.at(index), photo);
        if (index + 1 < images.size())
            spinner_ = page->add<BusyIndicator>(page->photoArea().center());
        showExisting(images, index + 1);
    });
}

PhotoPage* PictureStrip::addExisting(const Record& image, const QImage& photo)
{
    auto* page = content->place<PhotoPage>(bounds());
    page->showPhoto(photo, image["caption"].text());
    // The portal has no request that changes a caption, so nothing may be typed here only to be lost.
    page->captionTextField->setEnabled(false);
    page->listeners.onTap(page->deleteButton, [this, image, page] { deleteTapped.fire(image, *page); });

    const qreal lacking = std::ceil(photo.deviceIndependentSize().height() - page->photoArea().height());
    if (lacking > 0) {
        setHeight(height() + lacking);
        for (Sprite* other : content->childSprites())
            other->setHeight(height());
    }
    return page;
}
