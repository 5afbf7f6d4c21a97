/*
 * Builds the main menu: logo and name, a fixed list of entries and a sign-out button under it. The
 * entries can be relabelled in place through refreshMenuLabels, which leaves the sign-out button
 * alone; that button starts with no label.
 */
#include "views/SlidingMenuView.h"

#include "TextConstants.h"
#include "customComponents/Styles.h"
#include "renderers/CustomListRenderer.h"

void SlidingMenuView::postConstruct()
{
    const Metrics m;
    const qreal left = m.width / 20;
    const qreal inset = m.header / 4;
    Styles::addBackground(*this, Constants::LIGHT_GREY_MENU_BG);

    // With a header of 100 and a height of 1000 the logo is 60 square and sits 20 from the top,
    // centred in the header.
    const qreal side = m.header - 0.04 * m.height;
    auto* logo = place<Image>({left + inset, (m.header - side) / 2, side, side}, Constants::DOMIVO_LOGO_NO_LABEL);
    place<Label>({logo->right() + side / 8, logo->y(), m.width / 4, side}, TextConstants::DOMIVO(),
                 Styles::text().sized(side / 2).inBold());

    const qreal top = m.height / 7;
    const qreal signTop = 0.8 * m.height;
    menu = named(place<List>({left, top, m.width - left, signTop - top}, CustomListRenderer::initializeMenuSkin()),
                 "menu");
    menu->setScrollEnabled(false);
    refreshMenuLabels();

    const ButtonStyle signStyle{.label = Styles::text().inFont(Constants::BITMAP_FONT_LIGHT),
                                .padding = inset,
                                .selectedSkin = Constants::LEFT_TAB_SELECTED,
                                .selectedLabel = Constants::WHITE,
                                .selectsOnPress = true};
    // It takes the width of the list and the height of one entry, so the list must exist and it
    // lines up as a further row.
    signOutBtn =
        named(place<Button>({left, signTop, menu->width(), menu->pitch()}, QString(), signStyle), "signOutBtn");
}

void SlidingMenuView::refreshMenuLabels()
{
    using namespace TextConstants;
    // Read before the labels are replaced and set again afterwards, so that relabelling keeps the
    // highlighted entry.
    const int highlighted = menu->selectedIndex();
    // The order must match the Entry enum, as an index in this list is an Entry value.
    menu->setLabels({FOR_SALE(), FOR_RENT(), FOR_HOLIDAY(), FILTERS(), PROFILE(), SETTINGS(), ABOUT()});
    menu->setSelectedIndex(highlighted);
}
