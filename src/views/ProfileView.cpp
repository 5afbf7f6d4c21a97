/*
 * Builds the profile screen from the user model: names at the top, a scrolling list of rows in the
 * middle and the sign-out button at the foot. The rows with a count are made only when the model
 * has something to count, so their pointers stay null otherwise. The model is read once, while the
 * view is built, and later changes to it do not reach the rows.
 */
#include "views/ProfileView.h"

#include "TextConstants.h"
#include "customComponents/Styles.h"
#include "models/UserModel.h"
#include "platform/controls/ScrollContainer.h"

using namespace TextConstants;

namespace {

/// Where the names end and the rows begin, in header heights.
constexpr qreal NAMES_BOTTOM = 2.8;

// An absent count and a count of zero differ: without one the title starts at the margin, while
// zero is still drawn as a number.
Sprite* addRow(Sprite& list, const char* name, const QString& title, std::optional<qint64> count = {})
{
    const Metrics m;
    auto* row = named(list.place<Button>({0, 0, m.width, m.header}, QString(), ButtonStyle{}), name);
    const QString number = count ? QString::number(*count) : QString();
    // Trimming drops the leading space that is left when there is no number.
    row->setAccessible(QAccessible::Button, (number + ' ' + title).trimmed());

    // On a screen 600 wide a counted row gives 100 to the number, and the title starts 100 further
    // right.
    const qreal countWidth = count ? m.width / 6 : 0;
    if (count)
        row->place<Label>({m.margin, 0, countWidth - m.margin / 4, m.header}, number, Styles::text().sized(2 * m.font));
    const qreal arrowSide = 0.35 * m.header;
    const QRectF arrow(m.width - m.margin - arrowSide, (m.header - arrowSide) / 2, arrowSide, arrowSide);
    row->place<Image>(arrow, Constants::ARROW_ICON);
    row->place<Label>({QPointF(m.margin + countWidth, 0), QPointF(arrow.left(), m.header)}, title.toUpper(),
                      Styles::text(Constants::LIGHT_GREY));
    Styles::addDivider(*row, m.margin, row->height() - 1, m.inner);
    return row;
}

} // namespace

void ProfileView::postConstruct()
{
    const Metrics m;
    Styles::addBackground(*this);
    if (user_->isLoggedIn())
        addNames();

    const QRectF button({m.margin, m.height - 1.5 * m.wideButton.height()}, m.wideButton);
    // The list starts just under the divider that addNames draws at NAMES_BOTTOM, and keeps that
    // place when nobody is logged in.
    const QRectF list(QPointF(0, NAMES_BOTTOM * m.header + 2), QPointF(m.width, button.top() - m.margin / 2));
    addRows(*place<ScrollContainer>(list, Qt::Vertical)->content);
    signOutButton = named(place<Button>(button, SIGN_OUT(), Styles::filledButton(Constants::GREEN)), "signOutButton");
}

void ProfileView::addNames()
{
    const Metrics m;
    const auto name = [this](const char* key) { return user_->userInformation()[key].text().toUpper(); };
    // In header heights, the first name runs from 1.2 to 1.8 and the last name from there to 2.7,
    // just short of the divider at 2.8.
    const QRectF first(m.margin, 1.2 * m.header, m.inner, 0.6 * m.header);
    place<Label>(first, name("first_name"), Styles::text().sized(1.3 * m.font));
    place<Label>({first.bottomLeft(), QSizeF(m.inner, 0.9 * m.header)}, name("last_name"),
                 Styles::text(Constants::PINK).sized(2 * m.font).aligned(Qt::AlignLeft | Qt::AlignTop));
    Styles::addDivider(*this, m.margin, NAMES_BOTTOM * m.header, m.inner);
}

void ProfileView::addRows(Sprite& list)
{
    if (const Record searches = user_->savedSearches(); searches.size() > 0) {
        // A search whose query is text but not truthy is left out of the number. The row itself
        // depends on the unfiltered size, so it can appear with a smaller count than there are
        // searches.
        const auto counts = [](const Record& search) {
            return !search["query"].isText() || search["query"].isTruthy();
        };
        searchesArrowButton =
            addRow(list, "searchesArrowButton", SAVED_SEARCHES(), std::ranges::count_if(searches, counts));
    }
    if (const qint64 saved = user_->savedProperties()["count"].integer(); saved > 0)
        propertiesArrowButton = addRow(list, "propertiesArrowButton", SAVED_PROPERTIES(), saved);
    if (const int own = user_->ownedProperties().size(); own > 0)
        addOwnArrowButton = addRow(list, "addOwnArrowButton", EDIT_PROPERTY(), own);
    addPropertiesArrowButton = addRow(list, "addPropertiesArrowButton", ADD_PROPERTY());
}
