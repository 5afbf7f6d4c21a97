/*
 * Adds a list of recent searches and a clear button under the keyword rows of the base class.
 * postConstruct creates both controls empty and then fills them through the two public methods,
 * which can be called again whenever the locations or the state of the button change.
 */
#include "views/SearchView.h"

#include "TextConstants.h"
#include "customComponents/ChoiceRow.h"
#include "customComponents/Styles.h"
#include "models/SearchModel.h"
#include "renderers/CustomListRenderer.h"

void SearchView::postConstruct()
{
    const Metrics m;
    // The rows come first because the title below is placed from the bottom of citySelector.
    addSearchRows(Constants::DARK_GREY_TEXT);

    const QRectF title(m.margin, citySelector->bottom(), m.width - m.margin, m.header);
    const QRectF footer(0, m.height - m.footer, m.width, m.footer);
    place<Label>(title, TextConstants::RECENT_SEARCHES(), Styles::text(Constants::BLACK));
    searchesList =
        named(place<List>({title.bottomLeft(), footer.topRight()}, CustomListRenderer::initializeCustomArrowSkin()),
              "searchesList");
    clearButton = named(place<Button>(footer, QString(), ButtonStyle()), "clearButton");

    // These calls use searchesList and clearButton, so they have to follow the creation of both.
    reloadRecentList();
    changeClearButtonSkin();
}

void SearchView::reloadRecentList()
{
    searchesList->setLabels(search_->locations());
    // New labels are shown from the top, wherever the old list had been scrolled to.
    searchesList->scrollTo(0);
}

void SearchView::changeClearButtonSkin(bool justDeleted)
{
    ButtonStyle style = Styles::flatButton(justDeleted ? Constants::WHITE : Constants::DARK_GREY_TEXT);
    style.face = justDeleted ? Constants::GREEN : Constants::LIGHT_GREY_HEADER_BG;
    style.icon = justDeleted ? Constants::CHECKMARK_ICON : Constants::TRASH_ICON;
    style.iconTint = style.label.color;
    // Rounded to whole units: a button 45 high gets an icon of 23.
    style.iconSize = std::round(clearButton->height() / 2);
    clearButton->setStyle(style);
    clearButton->setLabel(justDeleted ? TextConstants::DONE() : TextConstants::CLEAR_RECENT_LOCATIONS());
}
