/*
 * Sets up the card with its photo still out of sight: a spinner, a clipped photo area at opacity
 * 0, and the price badge. `showPhoto` then fills the area, removes the spinner and fades the area
 * in, whether a photo was loaded or the listing has none.
 */
#include "customComponents/MapPropertyItem.h"

#include "customComponents/BusyIndicator.h"
#include "customComponents/PriceAndTitle.h"
#include "events/MapEvent.h"
#include "flows/PhotoLoader.h"
#include "platform/display/Image.h"
#include "utils/MapRectangles.h"

namespace {
constexpr Duration FADE_IN = 1s;
}

MapPropertyItem::MapPropertyItem(PropertyVO property) : Quad(Constants::WHITE), propertyVO(std::move(property))
{
    const Metrics m;
    const Record& record = propertyVO.data;
    // The frame comes first, since the spinner, the photo area and the badge are all measured from
    // it.
    setFrame({0, m.header, m.width, MapRectangles().cardHeight});
    setAccessible(QAccessible::Button, record["address"].text());
    listeners.onTap(this, [this] { bubble(MapEvent::MAP_PROPERTY_SELECTED, this); });

    spinner_ = add<BusyIndicator>(bounds().center());
    spinner_->setOpacity(0.8);
    photoArea_ = place<Sprite>(bounds());
    photoArea_->setClip(true);
    photoArea_->setOpacity(0);

    // The badge takes its shares from a height a fifth above the card's: on a card 200 high it
    // starts at 0.05 * 240 = 12 and is 0.16 * 240 = 38.4 high.
    auto* badge = add<PriceAndTitle>(PriceAndTitle::widthFor(record), 1.2 * height(), record);
    badge->setX(width() - badge->width());

    if (const QString url = propertyVO.images().at(0)["url"].text(); url.isEmpty())
        showPhoto({});
    else
        photos_->loadAtWidth(listeners, url, width(), [this](const QImage& photo) { showPhoto(photo); });
}

void MapPropertyItem::showPhoto(const QImage& photo)
{
    if (photo.isNull()) {
        photoArea_->place<Image>(bounds(), Constants::NO_IMAGE, Fit::Cover);
    } else {
        const QSizeF size = photo.deviceIndependentSize();
        // The photo keeps its size and is centred vertically. One 300 high on a card of 200 starts
        // at -50, and the clip cuts 50 off at the top and at the bottom.
        named(photoArea_->place<Bitmap>({{0, (height() - size.height()) / 2}, size}, photo), "image");
    }
    spinner_->dispose();
    photoArea_->fadeTo(1, FADE_IN);
}
