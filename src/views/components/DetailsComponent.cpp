/*
 * Builds one details page as a single scrolling column: photos, address, contacts and description,
 * in that order. The constructor does all the layout, and addContacts turns each comma-separated
 * contact text into a panel with a list of rows. Choosing a row opens it as a link. A missing
 * listing gets only a message, and none of the other parts exist then.
 */
#include "views/components/DetailsComponent.h"

#include "TextConstants.h"
#include "customComponents/Accordion.h"
#include "customComponents/Styles.h"
#include "models/vo/Listing.h"
#include "platform/controls/TextColumn.h"
#include "platform/device/LinkOpener.h"
#include "renderers/CustomListRenderer.h"
#include "views/components/DetailsPhotos.h"

using namespace TextConstants;

namespace {

constexpr Duration PANEL_DURATION = 400ms;
/// A longer list of phones or addresses scrolls within this many rows, the last cut in half to show that it goes on:
/// so only the rows in view are built, however many there are.
constexpr qreal MOST_ROWS_IN_VIEW = 5.5;
/// A row longer than the longest address that mail allows is neither a phone nor an address.
constexpr qsizetype MAX_CONTACT_LENGTH = 254;

/// The rows of a list joined by commas.
QStringList contactRows(const QString& joined)
{
    // For "12, , 34" the loop finds commas at 2 and 4, keeps "12", drops the empty piece, and
    // takes "34" up to the end. The start then moves to 10, past the size of 8, which ends it.
    // Empty text makes one pass and yields no rows.
    QStringList rows;
    const QStringView all(joined);
    for (qsizetype start = 0; start <= all.size();) {
        const qsizetype comma = all.indexOf(u", ", start);
        const qsizetype end = comma < 0 ? all.size() : comma;
        const QStringView row = all.mid(start, end - start).trimmed();
        if (!row.isEmpty() && row.size() <= MAX_CONTACT_LENGTH)
            rows.append(row.toString());
        start = end + 2;
    }
    return rows;
}

Sprite& addHeading(Stack& column, const QString& text)
{
    const Metrics m;
    auto* heading = column.place<Sprite>({0, 0, m.width, m.row});
    auto* label = heading->place<Label>({m.margin, 0, m.inner, m.row}, text, Styles::text(Constants::BLACK));
    label->setAccessible(QAccessible::Heading);
    return *heading;
}

// The empty sprites serve as gaps in the column: a fixed one under the heading, and spaceBelow
// after the text.
void addSection(ScrollContainer& scroller, const char* name, const QString& heading, const QString& text,
                qreal spaceBelow)
{
    const Metrics m;
    Stack& column = *scroller.content;
    Styles::addDivider(addHeading(column, heading), m.margin, m.row - 1, m.inner);
    column.place<Sprite>({0, 0, m.width, m.height / 60});
    auto* body = named(column.add<TextColumn>(text.trimmed(), Styles::paragraph(), m.inner), name);
    body->setX(m.margin);
    body->follow(scroller);
    column.place<Sprite>({0, 0, m.width, spaceBelow});
}

} // namespace

// Describes one kind of contact. The name is the stem of the object names, so "phone" gives
// "phonePanel" and "phoneList". The label is a function, called when the panel is built, so it
// gives the text of that moment.
struct DetailsComponent::Contact {
    const char* name;
    TextKey label;
    const char* icon;
    const char* scheme;
};

DetailsComponent::DetailsComponent(const Record& result)
{
    const Metrics m;
    setFrame({{}, m.belowHeader.size()});
    if (Listing::isMissing(result)) {
        place<Label>(bounds(), "Item is missing!", Styles::paragraph().centred());
        // Leaving here keeps photos null, so callers must test it before using it.
        return;
    }

    auto& scroller = *named(place<ScrollContainer>(bounds(), Qt::Vertical), "detailsScroller");
    Stack& column = *scroller.content;
    photos = column.add<DetailsPhotos>(result, *this);
    addSection(scroller, "address", ADDRESS(), result["address"].text(), m.height / 60);

    addHeading(column, CONTACTS());
    auto& contacts = *named(column.add<Accordion>(), "contacts");
    contacts.isToggle = true;
    contacts.setTweenDuration(PANEL_DURATION);
    const Record card = result["usercard"];
    addContacts(contacts, {"phone", PHONE, Constants::PHONE_ICON, Constants::TEL}, card["phone"].text());
    addContacts(contacts, {"email", EMAIL, Constants::EMAIL_ICON, Constants::MAILTO}, card["email"].text());

    addSection(scroller, "description", DESCRIPTION(), result["description"].text(), 0.05 * m.height);
}

void DetailsComponent::addContacts(Accordion& accordion, const Contact& contact, const QString& joined)
{
    const QStringList rows = contactRows(joined);
    // A contact without rows still gets its panel, with a dash after the label.
    TogglePanel* panel =
        accordion.addPanel({contact.label() + (rows.isEmpty() ? "  - " : " "), contact.icon, !rows.isEmpty()});
    named(panel, contact.name + QString("Panel"));

    const Metrics m;
    auto* list = named(panel->content->add<List>(CustomListRenderer::initializeCustomListSkin()),
                       contact.name + QString("List"));
    list->setLabels(rows);
    // The labels must be set first, because the height comes from their count: 3 rows give 3
    // pitches, 20 rows give 5.5, and none gives zero.
    list->setFrame(
        {m.margin / 2, 0, m.width - m.margin, std::min<qreal>(list->count(), MOST_ROWS_IN_VIEW) * list->pitch()});
    // The scheme is copied out of the contact, which is a temporary of the constructor's call and
    // is gone by the time a row is tapped. Plus and at signs stay unencoded, as numbers and
    // addresses contain them.
    list->changed.listen(listeners, [this, list, scheme = contact.scheme](int) {
        // Encoded, so that the text cannot add a subject, a body or another recipient to the link.
        links_->open(QUrl::fromEncoded(scheme + QUrl::toPercentEncoding(list->selectedLabel().trimmed(), "+@")));
    });
}
