/*
 * Rows are made on demand and take their label and look from the list's state. A later selection
 * reaches a row only if `itemAt` finds it, so the index, not the row, holds the selection.
 */
#include "platform/controls/List.h"

List::List(const Skin& skin)
    : VirtualList(Qt::Vertical, skin.rowHeight, [this, skin](int index) { return makeRow(skin, index); })
{
}

void List::setLabels(const QStringList& labels)
{
    labels_ = labels;
    // Must precede the reload, or a new row could take the old selection's look.
    selectedIndex_ = -1;
    reload(static_cast<int>(labels.size()));
}

void List::setSelectedIndex(int index)
{
    if (Sprite* row = itemAt(selectedIndex_))
        static_cast<ListRow*>(row)->setSelected(false);
    selectedIndex_ = index >= 0 && index < count() ? index : -1;
    if (Sprite* row = itemAt(selectedIndex_))
        static_cast<ListRow*>(row)->setSelected(true);
}

void List::scrollToSelection(Duration duration)
{
    // With a pitch of 40 and a height of 200, row 10 gives 10.5 * 40 - 100 = 320.
    if (selectedIndex_ >= 0)
        scrollTo((selectedIndex_ + 0.5) * pitch() - height() / 2, duration);
}

std::unique_ptr<Sprite> List::makeRow(const Skin& skin, int index)
{
    auto row = skin.makeRow(labels_[index]);
    row->setAccessible(QAccessible::ListItem, labels_[index]);
    row->setSelected(index == selectedIndex_);
    row->listeners.onTap(row.get(), [this, index] {
        if (index != selectedIndex_) {
            setSelectedIndex(index);
            changed.fire(index);
        }
        rowTapped.fire(index);
    });
    return row;
}
