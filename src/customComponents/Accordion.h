#pragma once

#include "customComponents/TogglePanel.h"

/// A stack of panels that open on a tap. Other sprites may be added among them. It is as tall as its content, so it
/// belongs inside a scroll container.
class Accordion : public Stack {
public:
    Accordion();

    TogglePanel* addPanel(const TogglePanel::HeaderProperties& header);
    const std::vector<TogglePanel*>& items() const { return items_; }
    /// The panel opened last, while it is open.
    TogglePanel* selectedItem() const { return selectedItem_; }
    /// For the panels there are and those to come.
    void setTweenDuration(Duration duration);

    /// Keeps at most one panel open.
    bool isToggle = false;
    /// A panel was opened.
    Signal<> changed;

private:
    void headerTapped(TogglePanel& panel);

    std::vector<TogglePanel*> items_;
    TogglePanel* selectedItem_ = nullptr;
    Duration tweenDuration_ = TogglePanel::TWEEN_DURATION;
};
