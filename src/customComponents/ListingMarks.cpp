/*
 * Builds the room count and the check mark once, then shows or hides the mark and realigns both as
 * the user's saved listings change. Without rooms, rooms_ stays an empty sprite. layOut() works
 * from the right end, where the rooms take the mark's place while it is hidden.
 */
#include "customComponents/ListingMarks.h"

#include "TextConstants.h"
#include "customComponents/Styles.h"
#include "models/UserModel.h"

ListingMarks::ListingMarks(const Record& listing, QColor color, qreal checkSize)
    : gap_(Metrics().margin / 2), rooms_(add<Sprite>()),
      checkImage_(named(place<Image>({0, 0, checkSize, checkSize}, Constants::SAVED_PROPERTY_ICON), "checkImage"))
{
    if (const qint64 rooms = listing["rooms"].integer(); rooms > 0) {
        const qreal line = Metrics().font;
        const qreal icon = std::round(0.8 * line);
        rooms_->place<Image>({0, (line - icon) / 2, icon, icon}, Constants::BEDROOMS_ICON, Fit::Contain, color);
        auto* count = named(rooms_->add<Label>(QString::number(rooms), Styles::text(color).inBold()), "roomsCount");
        // With a font of 20 the icon is 16 wide and the number starts at 19.2.
        count->setFrame({1.2 * icon, 0, count->naturalWidth(), line});
        rooms_->setSize({count->right(), line});
    }

    checkImage_->setAccessible(QAccessible::Graphic, TextConstants::PROPERTY_SAVED());
    const auto showCheck = [this, id = listing["id"].integer()] {
        isSaved_ = user_->isSaved(id);
        checkImage_->setVisible(isSaved_);
        layOut();
    };
    user_->listingsChanged.listen(listeners, showCheck);
    // Sets the first state, without waiting for a change to be signalled.
    showCheck();
}

qreal ListingMarks::fullWidth() const
{
    return rooms_->width() + gap_ + checkImage_->width();
}

void ListingMarks::layOut()
{
    const auto endAt = [this](Sprite& part, qreal right) {
        part.setPosition(QPointF(right - part.width(), (height() - part.height()) / 2).toPoint());
    };
    endAt(*checkImage_, width());
    // In a width of 200, with a mark of 12 and a gap of 8, the rooms end at 180 when saved and at
    // 200 otherwise.
    endAt(*rooms_, isSaved_ ? checkImage_->x() - gap_ : width());
}
