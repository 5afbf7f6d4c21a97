/*
 * Builds the panels, passes the tween duration on to them and lets headerTapped() decide what
 * opens, closes and counts as selected.
 */
#include "customComponents/Accordion.h"

#include "Constants.h"

Accordion::Accordion() : Stack(Qt::Vertical)
{
    setWidth(Constants::screenWidth());
}

TogglePanel* Accordion::addPanel(const TogglePanel::HeaderProperties& header)
{
    TogglePanel* panel = items_.emplace_back(add<TogglePanel>(header));
    panel->tweenDuration = tweenDuration_;
    panel->changed.listen(listeners, [this, panel] { headerTapped(*panel); });
    // A disposed panel leaves the list and the selection, so later taps and duration changes do
    // not reach it.
    panel->disposed.listen(listeners, [this, panel] {
        std::erase(items_, panel);
        if (selectedItem_ == panel)
            selectedItem_ = nullptr;
    });
    return panel;
}

void Accordion::setTweenDuration(Duration duration)
{
    tweenDuration_ = duration;
    for (TogglePanel* panel : items_)
        panel->tweenDuration = duration;
}

void Accordion::headerTapped(TogglePanel& panel)
{
    // A tap on the open panel skips this, or toggle() would find it collapsed and open it again.
    if (isToggle && selectedItem_ && selectedItem_ != &panel)
        selectedItem_->collapse();
    panel.toggle();
    selectedItem_ = panel.isSelected() ? &panel : nullptr;
    if (selectedItem_)
        changed.fire();
}
