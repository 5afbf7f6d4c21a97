/*
 * Fills the band from both ends: the filters button takes the left half, and square icon buttons
 * line up from the right edge inwards. Two of the three view buttons are made, and the third
 * pointer stays null.
 */
#include "customComponents/ResultsFooter.h"

#include "TextConstants.h"
#include "customComponents/Styles.h"

ResultsFooter::ResultsFooter(Shown shown)
{
    const Metrics m;
    Sprite* band = Styles::addFooter(*this);
    const ButtonStyle filters{.label = Styles::text(Constants::BLACK), .padding = m.margin};
    filtersButton =
        named(band->place<Button>({0, 0, m.width / 2, m.footer}, TextConstants::FILTERS(), filters), "filtersButton");

    qreal left = m.width;
    const auto addSquare = [&](const char* name, const char* icon, TextKey spokenName) {
        // Moved only when a button is made, so a left-out view leaves no gap. With a width of 400
        // and a footer of 50, the squares start at 350 and 300.
        left -= m.footer;
        auto* button =
            band->place<Button>({left, 0, m.footer, m.footer}, QString(), Styles::iconButton(icon, m.footer / 2));
        // The button has an icon but no text, so its name must be given separately.
        button->setAccessible(QAccessible::Button, spokenName());
        return named(button, name);
    };
    if (shown != Shown::Map)
        mapButton = addSquare("mapButton", Constants::MAP_ICON_BLACK, TextConstants::MAP);
    if (shown != Shown::Cards)
        normalViewButton = addSquare("normalViewButton", Constants::NORMAL_RESULTS_ICON, TextConstants::SHOW_AS_CARDS);
    if (shown != Shown::Rows)
        listViewButton = addSquare("listViewButton", Constants::LIST_ICON_BLACK, TextConstants::SHOW_AS_LIST);
}
