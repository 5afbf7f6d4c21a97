/*
 * Divides its width among tab buttons and keeps one index as the selection. Adding a tab applies
 * the current index again and lays out anew, as the shares depend on every tab; a tap on another
 * tab sets the index, then fires `changed`.
 */
#include "platform/controls/TabBar.h"

#include <numeric>

Button* TabBar::addTab(const QString& label, ButtonStyle style)
{
    const int index = static_cast<int>(tabs_.size());
    Button* tab = tabs_.emplace_back(add<Button>(label, std::move(style)));
    tab->setAccessible(QAccessible::PageTab);
    listeners.onTap(tab, [this, index] {
        if (index == selectedIndex_)
            return;
        setSelectedIndex(index);
        changed.fire(index);
    });
    setSelectedIndex(selectedIndex_);
    layOut();
    return tab;
}

void TabBar::setSelectedIndex(int index)
{
    selectedIndex_ = index;
    for (int i = 0; i < std::ssize(tabs_); ++i)
        tabs_[i]->setSelected(i == index);
}

void TabBar::layOut()
{
    std::vector<qreal> shares;
    shares.reserve(tabs_.size());
    for (const Button* tab : tabs_)
        shares.push_back(tab->naturalWidth());
    // In a width of 300, tabs that ask for 90, 80 and 50 all fit a third and get 100 each; with
    // 150, 50 and 50 the first doesn't, and they get 180, 60 and 60.
    if (std::ranges::all_of(shares, [this](qreal share) { return share * std::ssize(tabs_) <= width(); }))
        std::ranges::fill(shares, 1);

    const qreal total = std::reduce(shares.begin(), shares.end());
    qreal left = 0;
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const qreal tabWidth = width() * shares[i] / total;
        tabs_[i]->setFrame({left, 0, tabWidth, height()});
        left += tabWidth;
    }
}
