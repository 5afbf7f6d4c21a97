#include "views/components/PhotoStrip.h"

#include "Constants.h"
#include "customComponents/ListingPhoto.h"
#include "flows/PhotoLoader.h"
#include "models/vo/Listing.h"
#include "platform/display/Image.h"

PhotoStrip::PhotoStrip(const Record& images) : ScrollContainer(Qt::Horizontal), images_(Listing::shownPhotos(images))
{
    setPaging(true);
    scrolled.listen(listeners, [this] { isBrowsed_ |= isMoving(); });
}

void PhotoStrip::load()
{
    isBrowsed_ = false;
    if (images_.size() == 0)
        append({});
    else
        loadPhoto(0);
}

void PhotoStrip::unload()
{
    loading_.clear();
    content->disposeChildren();
}

void PhotoStrip::layOut()
{
    ScrollContainer::layOut();
    for (Sprite* slide : content->childSprites())
        slide->setY(std::round((height() - slide->height()) / 2));
}

void PhotoStrip::loadPhoto(int index)
{
    const auto shown = [this, index](const QImage& photo) {
        append(photo);
        const bool isLast = index + 1 == images_.size();
        // The strip shows each photo as it comes, unless the user has begun to leaf through them.
        if (!isBrowsed_)
            scrollToPage(isLast ? 0 : index);
        isLast ? allPhotosShown.fire() : loadPhoto(index + 1);
    };
    // A photo without an address would be asked for in vain, while the ones after it wait.
    const QString url = images_.at(index)["url"].text();
    url.isEmpty() ? shown({}) : photos_->loadAtWidth(loading_, url, width(), shown);
}

void PhotoStrip::append(const QImage& photo)
{
    const bool isFirst = content->childItems().isEmpty();
    // Of the photos that have lost white borders at their sides, only the first is left narrower than the strip.
    QSizeF size = photo.isNull() ? QSizeF(width(), width()) : photo.deviceIndependentSize();
    if (!isFirst)
        size *= width() / size.width();

    auto* slide = content->place<Sprite>({0, 0, width(), size.height()});
    if (photo.isNull())
        named(slide->place<Image>(slide->bounds(), Constants::NO_IMAGE), "noImage");
    else
        named(slide->place<Bitmap>(centredIn(slide->bounds(), size), photo), "photo");
    layOut();

    if (isFirst) {
        slide->setOpacity(0);
        slide->fadeTo(1, ListingPhoto::FADE_DURATION);
        firstPhotoShown.fire();
    }
}
