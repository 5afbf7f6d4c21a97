/*
 * Puts a tappable header over a clipped body whose height makes the panel look open or closed. A
 * tap only fires `changed`; `expand` and `collapse` go through `setSelected`, which updates the
 * header, sends the start event and has `resizeViewport` move the body, with the complete event at
 * the end. The panel's own height follows the body's at every step.
 */
#include "customComponents/TogglePanel.h"

#include "customComponents/Styles.h"

TogglePanel::TogglePanel(const HeaderProperties& headerProperties)
    : header(named(add<Quad>(Constants::WHITE), HEADER_NAME)), content(add<Stack>(Qt::Vertical))
{
    const Metrics m;
    header->setFrame({0, 0, m.width, m.row});
    header->setAccessible(QAccessible::Button, headerProperties.label);
    // Must come before the title is placed, since `titleColor` asks the header whether it is
    // enabled.
    header->setEnabled(headerProperties.isEnabled);
    Styles::addDivider(*header, m.margin, 0, m.inner);

    const qreal stateSide = 0.4 * m.row;
    const QRectF state(m.width - m.margin - stateSide, (m.row - stateSide) / 2 - 1, stateSide, stateSide);
    stateIcon_ = header->place<Image>(state, Constants::PLUS_ICON);
    stateIcon_->setVisible(headerProperties.isEnabled);

    qreal left = m.margin;
    if (!headerProperties.defaultIcon.isEmpty()) {
        const QRectF icon(1.25 * m.margin, m.row / 4, m.row / 2, m.row / 2);
        left = header->place<Image>(icon, headerProperties.defaultIcon)->right() + 0.75 * m.margin;
    }
    title_ = header->place<Label>({left, 0, state.left() - m.margin / 2 - left, m.row}, headerProperties.label,
                                  Styles::text(titleColor()));

    body_ = place<Sprite>({0, header->height(), m.width, 0});
    body_->setClip(true);
    body_->setVisible(false);
    content->setWidth(m.width);
    content->moveTo(body_);
    setSize(header->size());
    listeners.onTap(header, [this] { changed.fire(); });
}

void TogglePanel::expand(bool withAnim)
{
    setSelected(true, withAnim);
}

void TogglePanel::collapse(bool withAnim)
{
    setSelected(false, withAnim);
}

void TogglePanel::resizeViewport(qreal viewportHeight, bool withAnim, const Action& onComplete)
{
    const auto apply = [this](qreal bodyHeight) {
        body_->setHeight(std::round(bodyHeight));
        body_->setVisible(body_->height() > 0);
        setHeight(body_->bottom());
    };
    // Ends a resize that is still running, so that two never drive the height at once. The new one
    // starts from the height reached so far.
    resizing_.clear();
    if (withAnim) {
        frames->tween(resizing_, {body_->height(), viewportHeight, tweenDuration, tweenEase}, apply, onComplete);
        return;
    }
    apply(viewportHeight);
    onComplete();
}

QColor TogglePanel::titleColor() const
{
    // An open panel's header steps back behind its content, and a disabled one looks it.
    return selected_ || !header->isEnabled() ? Constants::LIGHT_GREY : Constants::DARK_GREY;
}

void TogglePanel::setSelected(bool selected, bool withAnim)
{
    using namespace TogglePanelEventType;
    // Stores the new state and compares the old one, so a repeated call sends no events.
    // `titleColor` below already reads the new state.
    if (std::exchange(selected_, selected) == selected)
        return;
    stateIcon_->setPicture(selected ? Constants::MINUS_ICON : Constants::PLUS_ICON);
    title_->setStyle(title_->style().colored(titleColor()));
    events().dispatch(selected ? EXPAND_START : COLLAPSE_START);
    // The content is measured once, here. If it grows while the panel is open, the body needs
    // another `resizeViewport` call.
    resizeViewport(selected ? content->height() : 0, withAnim,
                   [this, selected] { events().dispatch(selected ? EXPAND_COMPLETE : COLLAPSE_COMPLETE); });
}
