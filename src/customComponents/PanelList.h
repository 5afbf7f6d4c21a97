#pragma once

#include "customComponents/TogglePanel.h"
#include "platform/controls/VirtualList.h"

/// The accordion of a list of any length: one panel per entry, built as it comes near the view and dropped when it has
/// left, of which at most one is open. The open one is built open again when it comes back.
class PanelList : public VirtualList {
public:
    using PanelFactory = std::function<std::unique_ptr<TogglePanel>(int index)>;

    PanelList(PanelFactory factory, Duration tweenDuration);

    /// Null for a panel that is not built.
    TogglePanel* panelAt(int index) const { return static_cast<TogglePanel*>(itemAt(index)); }
    /// -1 while every panel is closed.
    int selectedIndex() const { return selected_; }

    /// A panel was opened.
    Signal<> changed;

private:
    std::unique_ptr<Sprite> build(int index);
    void headerTapped(int index);
    void followHeight(TogglePanel& panel, int index);
    qreal extraOf(const TogglePanel& panel) const;

    PanelFactory factory_;
    Duration tweenDuration_;
    int selected_ = -1;
};
