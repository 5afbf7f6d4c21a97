/*
 * Fills a slightly transparent box with one centred, upper-case label, inset by a third of the
 * text size on either side.
 */
#include "customComponents/HomeLabel.h"

#include "customComponents/Styles.h"

HomeLabel::HomeLabel(qreal itemWidth, qreal itemHeight, const QString& label) : Quad(withAlpha(Constants::PINK, 0.9F))
{
    setFrame({0, 0, itemWidth, itemHeight});
    setAccessible(QAccessible::Button, label);
    const qreal padding = textSize() / 3;
    place<Label>(bounds().adjusted(padding, 0, -padding, 0), label.toUpper(),
                 Styles::text(Constants::WHITE).sized(textSize()).inFont(Constants::PFDinTextPro_Regular).centred());
}

qreal HomeLabel::textSize()
{
    const Metrics m;
    // A font of 20 and a width of 300 give 2 * min(12, 10) = 20.
    return 2 * std::min(0.6 * m.font, m.width / 30);
}
