/*
 * A button made of a face colour, a skin picture, an icon and a label. Touches, selection, style
 * and enabling all end in `showState`, which derives the whole look afresh from the current flags,
 * while `layOut` places the parts.
 */
#include "platform/controls/Button.h"

namespace {
constexpr qreal PRESSED_OPACITY = 0.6;
constexpr qreal ICON_GAP = 10;
} // namespace

Button::Button(const QString& label, ButtonStyle style)
    : Quad(style.face), style_(std::move(style)), skin_(add<Image>(QString(), Fit::Sliced)),
      icon_(add<Image>(QString())), label_(add<Label>(label, style_.label))
{
    setAccessible(QAccessible::Button);
    touched.listen(listeners, [this](const Touch& touch) {
        // A finger that slides off releases the button, and sliding back does not press it again,
        // since a move only prolongs a press.
        const bool staysDown = touch.phase == Touch::Phase::Moved && pressed_ && contains(mapFromScene(touch.position));
        const bool pressed = touch.phase == Touch::Phase::Began || staysDown;
        if (std::exchange(pressed_, pressed) != pressed)
            showState();
    });
    connect(this, &QQuickItem::enabledChanged, this, &Button::showState);
    showState();
}

void Button::setLabel(const QString& label)
{
    label_->setText(label);
    layOut();
}

void Button::setStyle(ButtonStyle style)
{
    style_ = std::move(style);
    // Goes before `layOut`, which measures the label in the style set here.
    showState();
    layOut();
}

void Button::setSelected(bool selected)
{
    selected_ = selected;
    showState();
}

QString Button::accessibleName() const
{
    return label().isEmpty() ? Quad::accessibleName() : label();
}

void Button::layOut()
{
    Quad::layOut();
    skin_->setFrame(bounds());
    QRectF text = bounds().adjusted(style_.padding, 0, -style_.padding, 0);
    QRectF icon = centredIn(bounds(), {style_.iconSize, style_.iconSize});
    if (!style_.icon.isEmpty() && !label().isEmpty()) {
        const qreal lead = style_.iconSize + ICON_GAP;
        // Icon and label are centred as one group. With 180 available, an icon of 20 and a label
        // of 60, the group is min(180, 30 + 60) = 90 wide; a longer label gets what the icon and
        // gap leave.
        text = centredIn(text, {std::min(text.width(), lead + label_->naturalWidth()), height()});
        icon.moveLeft(text.left());
        text.adjust(lead, 0, 0, 0);
    }
    icon_->setFrame(icon);
    label_->setFrame(text);
}

void Button::showState()
{
    const bool highlighted = selected_ || (pressed_ && style_.selectsOnPress);
    QColor labelColor = style_.label.color;
    // Disabled wins over highlighted when both colours are set.
    if (!isEnabled() && style_.disabledLabel.isValid())
        labelColor = style_.disabledLabel;
    else if (highlighted && style_.selectedLabel.isValid())
        labelColor = style_.selectedLabel;

    setColor(style_.face);
    skin_->setPicture(highlighted && !style_.selectedSkin.isEmpty() ? style_.selectedSkin : style_.skin,
                      style_.skinTint);
    icon_->setPicture(style_.icon, style_.iconTint);
    label_->setStyle(style_.label.colored(labelColor));

    // A press dims only a button that is not highlighted: the skin if it is tinted, otherwise the
    // label, and the icon either way.
    const qreal opacity = pressed_ && !highlighted ? PRESSED_OPACITY : 1;
    const bool isFilled = style_.skinTint.isValid();
    skin_->setOpacity(isFilled ? opacity : 1);
    icon_->setOpacity(opacity);
    label_->setOpacity(isFilled ? 1 : opacity);
}
