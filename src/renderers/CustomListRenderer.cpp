/*
 * Turns four sets of measures and button styles into list skins. Each public function fills a
 * RowLook and passes it to skinOf, which pairs the row height with a factory that builds one
 * SkinnedRow for a label. The row shows the label on a button, swaps that button's style when it
 * is selected, and gets its divider or arrow when it is first laid out.
 */
#include "renderers/CustomListRenderer.h"

#include "customComponents/Styles.h"

namespace {

struct RowLook {
    qreal height;
    ButtonStyle normal;
    ButtonStyle selected;
    /// Adds lines and icons, once the row has its size.
    std::function<void(Sprite& row)> decorate = [](Sprite&) {};
    /// Kept free at the right end.
    qreal trailing = 0;
};

class SkinnedRow final : public ListRow {
public:
    SkinnedRow(const QString& label, RowLook look) : look_(std::move(look)), face_(add<Button>(label, look_.normal)) {}

    void setSelected(bool selected) override { face_->setStyle(selected ? look_.selected : look_.normal); }

private:
    void layOut() override
    {
        face_->setFrame(bounds().adjusted(0, 0, -look_.trailing, 0));
        // std::exchange returns the old flag, so decorate runs at the first layout only; further
        // layouts would otherwise add another divider or arrow on top.
        if (!std::exchange(decorated_, true))
            look_.decorate(*this);
    }

    bool isSolid() const override { return true; }

    // Must stay declared above face_, whose initialiser reads look_.normal after the constructor's
    // argument has been moved in here.
    RowLook look_;
    Button* face_;
    bool decorated_ = false;
};

List::Skin skinOf(const RowLook& look)
{
    // The look is captured by value, because the caller's temporary is gone when the list asks for
    // its rows.
    return {look.height, [look](const QString& label) { return std::make_unique<SkinnedRow>(label, look); }};
}

qreal shortRowHeight()
{
    return 0.75 * Constants::headerHeight() - 2;
}

} // namespace

List::Skin CustomListRenderer::initializeCustomSkin()
{
    ButtonStyle selected = Styles::flatButton(Constants::BLACK);
    selected.face = Constants::LIGHT_GREY;
    const auto decorate = [](Sprite& row) { Styles::addDivider(row, 0, row.height() - 1, row.width()); };
    return skinOf({shortRowHeight(), Styles::flatButton(Constants::DARK_GREY), selected, decorate});
}

List::Skin CustomListRenderer::initializeCustomListSkin()
{
    const Metrics m;
    const ButtonStyle normal{.label = Styles::text(Constants::BLUE), .padding = m.margin};
    ButtonStyle selected = normal;
    selected.face = Constants::LIGHT_GREY_HEADER_BG;
    const auto decorate = [m](Sprite& row) { Styles::addDivider(row, m.margin / 2, 0, m.inner); };
    return skinOf({shortRowHeight(), normal, selected, decorate});
}

List::Skin CustomListRenderer::initializeCustomArrowSkin()
{
    const Metrics m;
    const qreal arrow = 0.4 * m.row;
    const ButtonStyle style{.label = Styles::text().fitted(TextFit::Wrap)};
    const auto decorate = [m, arrow](Sprite& row) {
        row.place<Image>({row.width() - m.margin - arrow, (m.row - arrow) / 2, arrow, arrow}, Constants::ARROW_ICON);
        Styles::addDivider(row, 0, row.height() - 1, row.width());
    };
    // The reserved width equals the arrow plus the margin to its right, so the label's button ends
    // where the arrow starts.
    return skinOf({m.row, style, style, decorate, arrow + m.margin});
}

List::Skin CustomListRenderer::initializeMenuSkin()
{
    const Metrics m;
    const ButtonStyle normal{.label = Styles::text(), .padding = m.header / 4};
    const ButtonStyle selected{
        .label = Styles::text(Constants::WHITE), .padding = normal.padding, .skin = Constants::LEFT_TAB_SELECTED};
    return skinOf({m.height / 15, normal, selected});
}
