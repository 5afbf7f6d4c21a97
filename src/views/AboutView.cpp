/*
 * Stacks the logo, the tagline and the version line from top to bottom, each placed from the one
 * above.
 */
#include "views/AboutView.h"

#include "Settings.h"
#include "TextConstants.h"
#include "customComponents/Styles.h"

void AboutView::postConstruct()
{
    const Metrics m;
    const qreal side = m.width / 4;
    Styles::addBackground(*this);

    auto* logo = place<Image>({(m.width - side) / 2, 1.5 * m.header, side, side}, Constants::DOMIVO_LOGO_NO_LABEL);
    auto* description =
        place<Label>({m.margin, logo->y() + 1.5 * side, m.inner, 0}, TextConstants::TAGLINE(), Styles::paragraph());
    // The label was placed with height 0; it needs its real height here, because the version line
    // starts from its bottom.
    description->fitHeight();
    place<Label>({m.margin, description->bottom() + m.margin, m.inner, 1.3 * m.font},
                 TextConstants::VERSION() + ' ' + Inject<Settings>()->version,
                 Styles::text(Constants::LIGHT_GREY).inFont(Constants::BITMAP_FONT_LIGHT));
}
