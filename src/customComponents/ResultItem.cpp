/*
 * Lays the price badge and a strip of marks over a listing's photo. The photo's height comes from
 * the screen, the item's from the room below the header, so the two change independently.
 */
#include "customComponents/ResultItem.h"

#include "customComponents/ListingMarks.h"
#include "customComponents/ListingPhoto.h"
#include "customComponents/PriceAndTitle.h"
#include "utils/Metrics.h"

namespace {

qreal photoHeight()
{
    return std::round(0.35 * Constants::screenHeight());
}

} // namespace

ResultItem::ResultItem(const Record& itemData, Flags flags) : ListingItem(itemData, flags, photoHeight())
{
    const Metrics m;
    add<ListingPhoto>(data, QSizeF(m.width, photoHeight()), true);

    auto* badge = add<PriceAndTitle>(PriceAndTitle::widthFor(data), itemHeight(), data);
    // Placed by its real width, which may exceed the one asked for.
    badge->setX(m.width - badge->width());

    // The strip ends at the photo's lower edge: with a photo 280 high and a font of 20, it is 32
    // high and starts at 248.
    const qreal marksHeight = 1.6 * m.font;
    place<ListingMarks>({0, photoHeight() - marksHeight, m.width - m.margin / 2, marksHeight}, data, Constants::WHITE,
                        0.05 * m.width);
}

qreal ResultItem::itemHeight()
{
    return Metrics().belowHeader.height() / 2;
}
