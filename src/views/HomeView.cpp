/*
 * Fills the home screen with three equal tiles below the header, each a picture with a label at
 * its right edge. prepare can run ahead of time to start the rendering, and postConstruct later
 * places the same pictures. Both take their size from pictureSize, so they agree as long as the
 * screen does. The deal type's number ties everything together: it picks the look, the slot in
 * `tiles` and the position.
 */
#include "views/HomeView.h"

#include "customComponents/HomeLabel.h"
#include "customComponents/Styles.h"
#include "models/constants/DealType.h"

namespace {

struct TileLook {
    const char* name;
    const char* picture;
    /// Characters' worth of room around the label's text.
    int padding;
};

// Indexed by DealType::number, so the order must follow those numbers.
constexpr std::array<TileLook, 3> LOOKS{{
    {"forSale", Constants::FOR_SALE_IMAGE, 7},
    {"forRent", Constants::FOR_RENT_IMAGE, 6},
    {"forHoliday", Constants::FOR_HOLIDAY_IMAGE, 8},
}};

/// The drawings' proportions, which fill a 3:4 screen exactly and run off the right edge of a narrower one.
constexpr qreal WIDTH_PER_HEIGHT = 3;

qreal tileGap()
{
    return std::floor(0.05 * Constants::screenHeight());
}

QSizeF pictureSize()
{
    const Metrics m;
    // Three pictures and three gaps share the room under the header. On 600 by 1000 with a header
    // of 100, the gap is 50 and the height 250; the width is then 750, of which 150 lies beyond
    // the right edge.
    const qreal height = std::floor((m.height - m.header - 3 * tileGap()) / 3);
    return {std::max(m.width, WIDTH_PER_HEIGHT * height), height};
}

} // namespace

void HomeView::prepare()
{
    // Picture, size and fit must match what postConstruct places, so change them together.
    for (const TileLook& look : LOOKS)
        Image::prepare(look.picture, pictureSize(), Fit::Cover);
}

void HomeView::postConstruct()
{
    const Metrics m;
    const QRectF picture({}, pictureSize());
    const qreal characterWidth = std::min(0.55 * m.font, m.width / 35);
    const qreal labelHeight = 0.35 * picture.height();

    Styles::addBackground(*this);
    for (const DealType& deal : DealType::ALL) {
        const TileLook& look = LOOKS[deal.number];
        Sprite* tile = tiles[deal.number] =
            place<Sprite>({0, m.header + deal.number * (picture.height() + tileGap()), m.width, picture.height()});
        named(tile->place<Image>(picture, look.picture, Fit::Cover), look.name + QString("Image"));

        // Estimated from the character count, not measured. At 16.5 per character, a label of 8
        // with a padding of 7 gives 247.
        const qreal labelWidth = std::floor(characterWidth * static_cast<qreal>(deal.label().size() + look.padding));
        auto* label = named(tile->add<HomeLabel>(labelWidth, labelHeight, deal.label()), look.name + QString("Text"));
        label->setPosition({m.width - labelWidth, std::round((labelHeight + HomeLabel::textSize() / 2) / 2)});
        // The tile itself speaks the label as a button, so the text inside has no role of its own.
        label->setAccessible(QAccessible::NoRole);
        tile->setAccessible(QAccessible::Button, deal.label());
    }
}
