/*
 * Works out the place of every child and its own length afresh whenever a child comes, goes, is
 * resized or is moved by `putAfter`, or the gap changes.
 */
#include "platform/controls/Stack.h"

void Stack::setGap(qreal gap)
{
    gap_ = gap;
    lineUp();
}

void Stack::putAfter(Sprite* child, const Sprite* predecessor)
{
    child->stackAfter(predecessor);
    lineUp();
}

void Stack::itemChange(ItemChange change, const ItemChangeData& data)
{
    Sprite::itemChange(change, data);
    if (change == ItemChildAddedChange) {
        const auto resized = orientation_ == Qt::Vertical ? &QQuickItem::heightChanged : &QQuickItem::widthChanged;
        connect(data.item, resized, this, &Stack::lineUp);
        lineUp();
    } else if (change == ItemChildRemovedChange) {
        // Otherwise a removed child would go on triggering `lineUp` when resized.
        disconnect(data.item, nullptr, this, nullptr);
        lineUp();
    }
}

void Stack::lineUp()
{
    if (isDisposed())
        return;
    const bool vertical = orientation_ == Qt::Vertical;
    // Starting one gap before zero puts the first child at 0: with a gap of 10, children of 40 and
    // 30 stand at 0 and 50, and the length is 80.
    qreal end = -gap_;
    for (QQuickItem* child : childItems()) {
        const qreal start = std::round(end + gap_);
        vertical ? child->setY(start) : child->setX(start);
        end = start + (vertical ? child->height() : child->width());
    }
    vertical ? setHeight(std::max(0.0, end)) : setWidth(std::max(0.0, end));
}
