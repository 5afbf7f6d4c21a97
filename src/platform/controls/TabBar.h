#pragma once

#include "platform/controls/Button.h"

/// A row of tabs of which exactly one is selected. They share the width equally unless a label needs more.
class TabBar : public Sprite {
public:
    Button* addTab(const QString& label, ButtonStyle style);
    Button* tab(int index) const { return tabs_.at(index); }

    int selectedIndex() const { return selectedIndex_; }
    /// Does not fire `changed`.
    void setSelectedIndex(int index);

    /// The user chose another tab.
    Signal<int> changed;

protected:
    void layOut() override;

private:
    std::vector<Button*> tabs_;
    int selectedIndex_ = 0;
};
