#include "customComponents/ListResultItem.h"

#include "TextConstants.h"
#include "customComponents/ListingMarks.h"
#include "customComponents/ListingPhoto.h"
#include "customComponents/Styles.h"
#include "models/vo/Listing.h"
#include "utils/CurrencyUtil.h"

namespace {

QString priceOf(const Record& listing)
{
    if (Listing::isMissing(listing))
        return TextConstants::OBJECT_WAS_DELETED();
    return listing["price"].text() + ' ' + CurrencyUtil::currenciesDict.value(listing["currency"].text());
}

} // namespace

ListResultItem::ListResultItem(const Record& itemData, Flags flags) : ListingItem(itemData, flags, itemHeight())
{
    const Metrics m;
    const qreal topLine = itemHeight() / 3;
    const qreal left = 2 * m.margin + m.width / 4;
    const qreal right = m.width - m.margin / 2;
    add<ListingPhoto>(data, QSizeF(m.width / 4, itemHeight()), false)->setX(m.margin);

    const auto* marks = place<ListingMarks>({0, 0, right, topLine}, data, Constants::BLACK, 0.04 * m.width);
    const QRectF price(left, 0, right - marks->fullWidth() - m.margin / 2 - left, topLine);
    named(place<Label>(price, priceOf(data), Styles::text(Constants::PINK).sized(1.5 * m.font)), "listPriceTextField");

    const QRectF address(left, topLine, m.width - 2 * m.margin - left, itemHeight() - topLine);
    place<Label>(address, data["address"].text().trimmed(),
                 Styles::paragraph().aligned(Qt::AlignLeft | Qt::AlignBottom));
}

qreal ListResultItem::itemHeight()
{
    return Metrics().belowHeader.height() / 7;
}
