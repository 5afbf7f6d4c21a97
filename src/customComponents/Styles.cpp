/*
 * Builds the text and button styles that screens share and places the pieces they have in common.
 * The styles build on each other: `paragraph` and `flatButton` start from `text`, and
 * `filledButton` and the tabs from `flatButton`, so a new font in `text` reaches them all. Sizes
 * are read from a fresh `Metrics` at each call.
 */
#include "customComponents/Styles.h"

namespace {

constexpr int GLOW_HEIGHT = 5;

QImage glow()
{
    QImage strip(1, GLOW_HEIGHT, QImage::Format_ARGB32);
    for (int y = 0; y < GLOW_HEIGHT; ++y) {
        // Opacity grows with the square of the nearness, from 0.6 * 0.04 = 0.024 in the top row to
        // 0.6 in the bottom one, which touches the footer.
        const float nearness = static_cast<float>(y + 1) / GLOW_HEIGHT;
        strip.setPixelColor(0, y, withAlpha(Constants::PINK, 0.6F * nearness * nearness));
    }
    return strip;
}

} // namespace

TextStyle Styles::text(QColor color)
{
    return {.size = Metrics().font, .color = color, .font = Constants::BITMAP_FONT};
}

TextStyle Styles::paragraph(QColor color)
{
    return text(color).sized(0.9 * Metrics().font).aligned(Qt::AlignLeft | Qt::AlignTop).fitted(TextFit::Wrap);
}

ButtonStyle Styles::filledButton(QColor color)
{
    ButtonStyle style = flatButton(Constants::WHITE);
    style.skin = Constants::BUTTON;
    style.skinTint = color;
    return style;
}

ButtonStyle Styles::flatButton(QColor color)
{
    return {.label = text(color).centred(), .padding = Metrics().margin / 2, .disabledLabel = Constants::LIGHT_GREY};
}

ButtonStyle Styles::iconButton(const QString& icon, qreal iconSize, QColor tint)
{
    return {.icon = icon, .iconTint = tint, .iconSize = std::round(iconSize)};
}

Quad* Styles::addBackground(Sprite& view, QColor color)
{
    return view.place<Quad>(Metrics().screen, color);
}

Quad* Styles::addDivider(Sprite& parent, qreal x, qreal y, qreal width)
{
    return parent.place<Quad>({x, y, width, 1}, Constants::LIGHT_GREY);
}

TabBar* Styles::addTabBar(Sprite& parent, qreal y, const QStringList& labels)
{
    const Metrics m;
    auto* bar = parent.place<TabBar>({{m.margin, y}, m.field});
    for (qsizetype i = 0; i < labels.size(); ++i) {
        ButtonStyle style = flatButton(Constants::PINK);
        style.selectedLabel = Constants::WHITE;
        // The first test wins, so a lone tab gets the left skin. With three labels, the indices 0,
        // 1 and 2 get left, centre and right.
        std::tie(style.skin, style.selectedSkin) =
            i == 0                   ? std::pair(Constants::LEFT_TAB, Constants::LEFT_TAB_DOWN)
            : i == labels.size() - 1 ? std::pair(Constants::RIGHT_TAB, Constants::RIGHT_TAB_DOWN)
                                     : std::pair(Constants::CENTER_TAB_UP, Constants::CENTER_TAB_DOWN);
        bar->addTab(labels[i], style);
    }
    return bar;
}

Sprite* Styles::addFooter(Sprite& view)
{
    const Metrics m;
    auto* footer = view.place<Quad>({0, m.height - m.footer, m.width, m.footer}, Constants::LIGHT_GREY_HEADER_BG);
    // The negative y puts the strip above the footer's own frame, and its single column of pixels
    // is stretched over the full width.
    footer->place<Bitmap>({0, -GLOW_HEIGHT, m.width, GLOW_HEIGHT}, glow());
    return footer;
}
