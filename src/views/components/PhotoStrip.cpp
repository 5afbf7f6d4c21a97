#include "views/components/PhotoStrip.h"

#include "Constants.h"
#include "customComponents/ListingPhoto.h"
#include "flows/PhotoLoader.h"
#include "platform/display/Image.h"

namespace {

/// One page of the strip: a photo, fetched when the page is made and dropped with it.
class PhotoSlide : public Sprite {
public:
    using Shown = std::function<void()>;

    /// The first page keeps a photo narrowed by its white borders; the others are stretched to the page's width.
    PhotoSlide(const QString& url, qreal width, bool isFirst, Shown shown)
        : width_(width), isFirst_(isFirst), shown_(std::move(shown))
    {
        // A photo without an address would be asked for in vain.
        if (url.isEmpty())
            show({});
        else
            photos_->loadAtWidth(listeners, url, width, [this](const QImage& photo) { show(photo); });
    }

protected:
    void layOut() override
    {
        if (picture_)
            picture_->setY(std::round((height() - picture_->height()) / 2));
    }

private:
    void show(const QImage& photo)
    {
        QSizeF size = photo.isNull() ? QSizeF(width_, width_) : photo.deviceIndependentSize();
        if (!isFirst_ && !photo.isNull())
            size *= width_ / size.width();
        const QRectF frame({(width_ - size.width()) / 2, 0}, size);
        if (photo.isNull())
            picture_ = named(place<Image>(frame, Constants::NO_IMAGE), "noImage");
        else
            picture_ = named(place<Bitmap>(frame, photo), "photo");
        layOut();
        if (isFirst_) {
            setOpacity(0);
            fadeTo(1, ListingPhoto::FADE_DURATION);
        }
        shown_();
    }

    Inject<PhotoLoader> photos_;
    qreal width_;
    bool isFirst_;
    Shown shown_;
    Sprite* picture_ = nullptr;
};

} // namespace

PhotoStrip::PhotoStrip(const Record& images, qreal width)
    : VirtualList(Qt::Horizontal, width, [this](int index) { return makeSlide(index); }), images_(images)
{
    setPaging(true);
}

void PhotoStrip::load()
{
    hasShown_ = false;
    scrollTo(0);
    reload(std::max(1, images_.size()));
}

void PhotoStrip::unload()
{
    reload(0);
}

void PhotoStrip::layOut()
{
    VirtualList::layOut();
    // The gallery gives the strip another height; the pages already made follow it.
    for (Sprite* slide : track->childSprites())
        slide->setHeight(height());
}

std::unique_ptr<Sprite> PhotoStrip::makeSlide(int index)
{
    const QString url = images_.at(index)["url"].text();
    return std::make_unique<PhotoSlide>(url, pitch(), index == 0, [this] {
        if (!std::exchange(hasShown_, true))
            firstPhotoShown.fire();
    });
}
