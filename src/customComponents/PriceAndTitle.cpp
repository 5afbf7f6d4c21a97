/*
 * Sizes a price badge from its text and from the height of the item it lies on. `widthFor`
 * estimates a width from the number of characters, before there is a label; the constructor then
 * measures the real label and widens the badge where the estimate is too small.
 */
#include "customComponents/PriceAndTitle.h"

#include "TextConstants.h"
#include "customComponents/HomeLabel.h"
#include "customComponents/Styles.h"
#include "models/vo/Listing.h"
#include "utils/CurrencyUtil.h"
#include "utils/Formats.h"

namespace {

// On an item 500 high, the badge is 80 high and starts 25 below the top.
constexpr qreal HEIGHT_SHARE = 0.16;
constexpr qreal TOP_SHARE = 0.05;
constexpr int PADDING_CHARACTERS = 7;

QString signOf(const Record& data)
{
    return CurrencyUtil::currenciesDict.value(data["currency"].text());
}

} // namespace

PriceAndTitle::PriceAndTitle(qreal itemWidth, qreal itemHeight, const Record& data)
    : Quad(withAlpha(Constants::PINK, 0.9F))
{
    const Metrics m;
    const qreal size = HomeLabel::textSize();
    const TextStyle price = Styles::text(Constants::WHITE).sized(size).inFont(Constants::PFDinTextPro_Medium).centred();
    const TextStyle currency = price.sized(0.7 * size).inFont(Constants::PFDinTextPro_Regular);

    auto* label = named(add<Label>(QString(), price), "price");
    if (Listing::isMissing(data))
        label->setRuns({{TextConstants::OBJECT_WAS_DELETED(), currency}});
    else
        label->setRuns({{Formats::groupedByThousands(data["price"].text()), price}, {' ' + signOf(data), currency}});

    // The text gets half its size as room on either side: at size 20, a text of 130 widens a badge
    // of 120 to 150. `m.width` is the limit.
    const qreal badgeWidth = std::min(m.width, std::max(itemWidth, label->naturalWidth() + size));
    setFrame({0, TOP_SHARE * itemHeight, badgeWidth, HEIGHT_SHARE * itemHeight});
    label->setFrame(bounds());
}

qreal PriceAndTitle::widthFor(const Record& data)
{
    const Metrics m;
    // A price of 7 digits with a sign of one character counts as 7 + 7 + 1 = 15. With a font of 20
    // and a width of 700, each counts 12, which makes 180.
    const qsizetype characters = data["price"].text().size() + PADDING_CHARACTERS + signOf(data).size();
    return std::floor(std::min(0.6 * m.font, m.width / 35) * static_cast<qreal>(characters));
}
