#include "customComponents/PictureStrip.h"

#include "Settings.h"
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

/// The page of a photo that the listing already has.
class ExistingPhoto : public PhotoPage {
public:
    using Tapped = std::function<void(const Record& image, PhotoPage& page)>;

    ExistingPhoto(Record image, Tapped deleteTapped)
        : PhotoPage(image["caption"].text()), image_(std::move(image)), deleteTapped_(std::move(deleteTapped))
    {
    }

protected:
    void fetch(ListenerSet& owner, Shown shown) override
    {
        photos_->loadAtWidth(owner, addressOf(image_), width(), std::move(shown));
    }

    void decorate(ListenerSet& owner) override
    {
        // The portal has no request that changes a caption, so nothing may be typed here only to be lost.
        captionTextField->setEnabled(false);
        owner.onTap(deleteButton, [this] { deleteTapped_(image_, *this); });
    }

private:
    Inject<PhotoLoader> photos_;
    Record image_;
    Tapped deleteTapped_;
};

} // namespace

PictureStrip::PictureStrip() : ScrollContainer(Qt::Horizontal)
{
    const Metrics m;
    setFrame({0, 0, m.inner, 4 * m.footer + m.field.height()});
    setPaging(true);
    Constants::cameraArray().clear();
    // Pages come and go, and those after them move.
    connect(content, &QQuickItem::widthChanged, this, &PictureStrip::viewportChanged);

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

void PictureStrip::showExisting(const Record& images)
{
    const auto tapped = [this](const Record& image, PhotoPage& page) { deleteTapped.fire(image, page); };
    // Which pages are near is worked out once they are all in place, not again for each.
    isAdding_ = true;
    for (const Record& image : images) {
        auto* page = content->place<ExistingPhoto>(bounds(), image, tapped);
        page->photoShown.listen(page->listeners, [this, page](const QImage& photo) {
            growBy(std::ceil(photo.deviceIndependentSize().height() - page->photoArea().height()));
        });
    }
    isAdding_ = false;
    viewportChanged();
}

void PictureStrip::viewportChanged()
{
    if (isAdding_ || isDisposed())
        return;
    // The page in view and one on either side come near. One page more of slack before a page is dropped, so that
    // a finger trembling at a boundary does not fetch the same photo again and again.
    const qreal page = viewportLength();
    const qreal start = scrollPosition() - page;
    const qreal end = scrollPosition() + 2 * page;
    for (Sprite* child : content->childSprites()) {
        auto* photo = dynamic_cast<PhotoPage*>(child);
        if (!photo)
            continue;
        if (photo->right() > start && photo->x() < end)
            photo->setNear(true);
        else if (photo->right() <= start - page || photo->x() >= end + page)
            photo->setNear(false);
    }
}

void PictureStrip::growBy(qreal lacking)
{
    if (lacking <= 0)
        return;
    setHeight(height() + lacking);
    for (Sprite* other : content->childSprites())
        other->setHeight(height());
}
