/*
 * Lays out one listing across the screen. The photo stands at the left; beside it, the top third
 * of the row holds the price and the marks, and the rest holds the address. The marks are placed
 * first because the price gets the width they leave.
 */
#include "customComponents/ListResultItem.h"

#include "TextConstants.h"
#include "customComponents/ListingMarks.h"
#include "customComponents/ListingPhoto.h"
#include "customComponents/Styles.h"
#include "models/vo/Listing.h"
#include "utils/CurrencyUtil.h"

namespace {

/// The height of two lines with their leading, in text sizes.
constexpr qreal TWO_LINES = 2.4;

QString priceOf(const Record& listing)
{
    // Checked first, so that a deleted listing shows a notice instead of a price.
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
    // fullWidth() counts the check mark even while it is hidden, so the price keeps clear of it
    // when the listing is saved later.
    const QRectF price(left, 0, right - marks->fullWidth() - m.margin / 2 - left, topLine);
    named(place<Label>(price, priceOf(data), Styles::text(Constants::PINK).sized(1.5 * m.font)), "listPriceTextField");

    // In a row 90 high the address gets 60, which caps its text size at 60 / 2.4 = 25.
    const QRectF address(left, topLine, right - left, itemHeight() - topLine);
    TextStyle style = Styles::paragraph().aligned(Qt::AlignLeft | Qt::AlignBottom);
    // A small screen has large text for its size, and few addresses fit in one line of it.
    style.size = std::min(style.size, address.height() / TWO_LINES);
    place<Label>(address, data["address"].text().trimmed(), style);
}

qreal ListResultItem::itemHeight()
{
    return Metrics().belowHeader.height() / 7;
}
