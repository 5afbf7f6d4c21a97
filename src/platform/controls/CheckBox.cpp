/*
 * Shows a box, a tick and a label, and keeps the checked state in the tick's visibility alone,
 * which a tap flips before `toggled` reports the new state.
 */
#include "platform/controls/CheckBox.h"

CheckBox::CheckBox(const QString& label, const CheckBoxStyle& style)
    : gap_(style.gap), box_(add<Image>(style.box)), tick_(add<Image>(style.tick, Fit::Contain, style.tickTint)),
      label_(add<Label>(label, style.label))
{
    setAccessible(QAccessible::CheckBox, label);
    tick_->setVisible(false);
    listeners.onTap(this, [this] {
        tick_->setVisible(!isChecked());
        toggled.fire(isChecked());
    });
}

void CheckBox::layOut()
{
    constexpr qreal BOX_PER_TICK = 1.2;
    const qreal side = height();
    box_->setFrame({0, 0, side, side});
    // A control 60 high gets a tick frame 50 on a side.
    tick_->setFrame(centredIn(box_->frame(), box_->size() / BOX_PER_TICK));
    label_->setFrame(bounds().adjusted(side + gap_, 0, 0, 0));
}
