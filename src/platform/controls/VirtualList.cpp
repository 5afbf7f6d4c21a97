/*
 * Lays items along a track by index and keeps sprites only for those near the viewport. An item
 * starts at its index times `pitch_` plus the extras of the items before it; `offsetOf` computes
 * this and `indexAt` inverts it. Changes of the count, the extras or the view end in
 * `updateItems`, which disposes what is too far off and builds what is missing. While `splicing_`
 * is set it does nothing, so that no item is built from half-changed numbers.
 */
#include "platform/controls/VirtualList.h"

// A length of 40.4 with a gap of 8 gives a pitch of 48. `reach_` starts from `pitch_`, which must
// stay declared before it.
VirtualList::VirtualList(Qt::Orientation orientation, qreal itemLength, ItemFactory factory, qreal gap)
    : ScrollContainer(orientation), track(content->add<Sprite>()), vertical_(orientation == Qt::Vertical), gap_(gap),
      pitch_(std::round(itemLength) + gap), reach_(pitch_), factory_(std::move(factory))
{
}

void VirtualList::setCount(int count)
{
    count_ = count;
    resizeTrack();
    viewportChanged();
}

void VirtualList::spliceFront(int change)
{
    splicing_ = true;
    std::map<int, qreal> extras;
    for (const auto& [index, extra] : extras_) {
        if (index + change >= 0)
            extras[index + change] = extra;
    }
    // Replaced before the items are placed, since `placeItem` looks up the extras by the new
    // indices.
    extras_ = std::move(extras);
    // Taking away 2 turns items 0 and 1 into -2 and -1, which `updateRange` then disposes.
    for (const auto& [index, item] : std::exchange(items_, {})) {
        items_[index + change] = item;
        placeItem(*item, index + change);
    }
    count_ += change;
    // The position must never be out of range in between, or it would be pulled back.
    if (change > 0)
        resizeTrack();
    shiftBy(change * pitch_);
    resizeTrack();
    splicing_ = false;
    viewportChanged();
}

void VirtualList::reload(int count)
{
    // Emptied first, so that the map holds no pointer to a sprite disposed below.
    items_.clear();
    extras_.clear();
    track->disposeChildren();
    setCount(count);
}

void VirtualList::setExtra(int index, qreal extra)
{
    const auto found = extras_.find(index);
    const qreal change = extra - (found == extras_.end() ? 0 : found->second);
    if (change == 0)
        return;
    const qreal start = scrollPosition() - (vertical_ ? track->y() : track->x());
    // Judged by the old length, so before `extras_` changes. An item that reaches into the view
    // changes its length without a shift.
    const bool isBefore = offsetOf(index) + lengthOf(index) <= start;
    extra == 0 ? void(extras_.erase(index)) : void(extras_[index] = extra);

    // As in a splice, the position must stay within range in between.
    splicing_ = true;
    if (change > 0)
        resizeTrack();
    if (isBefore)
        shiftBy(change);
    resizeTrack();
    for (auto entry = items_.lower_bound(index); entry != items_.end(); ++entry)
        placeItem(*entry->second, entry->first);
    splicing_ = false;
    viewportChanged();
}

// With a pitch of 50 and an extra of 30 on item 2, item 2 starts at 100 and item 3 at 180.
qreal VirtualList::offsetOf(int index) const
{
    qreal offset = index * pitch_;
    for (auto entry = extras_.begin(); entry != extras_.end() && entry->first < index; ++entry)
        offset += entry->second;
    return offset;
}

int VirtualList::indexAt(qreal offset) const
{
    qreal extraBefore = 0;
    for (const auto& [index, extra] : extras_) {
        const qreal itemStart = index * pitch_ + extraBefore;
        if (offset < itemStart)
            break;
        if (offset < itemStart + pitch_ + extra)
            return index;
        extraBefore += extra;
    }
    // In that same run, 190 less the extra of 30 gives item 3. Rounding down turns -10 into item
    // -1, where a plain cast would give 0; callers do the clamping.
    return static_cast<int>(std::floor((offset - extraBefore) / pitch_));
}

qreal VirtualList::lengthOf(int index) const
{
    const auto found = extras_.find(index);
    return pitch_ - gap_ + (found == extras_.end() ? 0 : found->second);
}

Sprite* VirtualList::itemAt(int index) const
{
    const auto found = items_.find(index);
    return found == items_.end() ? nullptr : found->second;
}

void VirtualList::viewportChanged()
{
    updateItems(false);
}

void VirtualList::updateItems(bool mayBuildAhead)
{
    if (splicing_ || isDisposed() || size().isEmpty())
        return;
    // An item built may change its length, and so what is near.
    updating_.run([this, mayBuildAhead] { updateRange(mayBuildAhead); }, [this] { return !isDisposed(); });
}

void VirtualList::updateRange(bool mayBuildAhead)
{
    const qreal start = scrollPosition() - (vertical_ ? track->y() : track->x());
    const int first = std::max(0, indexAt(start - reach_));
    // Those that start before the far edge.
    const qreal farEdge = start + viewportLength() + reach_;
    const int last = indexAt(farEdge);
    // With a pitch of 50, no extras, a start of 120, a view of 200 and a reach of 50, the edges
    // are 70 and 370, which gives items 1 to 7. An item starting exactly at the far edge is left
    // out.
    const int end = std::min(count_, offsetOf(last) < farEdge ? last + 1 : last);

    // One item of slack, so that a finger trembling at a boundary does not build the same item again and again.
    std::erase_if(items_, [&](const auto& entry) {
        // The limits also catch indices below 0 after a splice and those past a smaller count.
        const bool gone = entry.first < std::max(0, first - 1) || entry.first >= std::min(count_, end + 1);
        if (gone)
            entry.second->dispose();
        return gone;
    });

    // What is in view cannot wait. The rest is built nearest first and one item a frame, so that no frame is late.
    const qreal middle = start + viewportLength() / 2;
    std::optional<std::pair<qreal, int>> nearest;
    for (int index = first; index < end; ++index) {
        if (items_.contains(index))
            continue;
        const qreal length = lengthOf(index);
        // The space between item and view, negative where they overlap: an item from 50 to 100 is
        // 20 away from a view starting at 120.
        const qreal distance = std::abs(offsetOf(index) + length / 2 - middle) - (viewportLength() + length) / 2;
        if (distance < 0)
            buildItem(index);
        else if (!nearest || distance < nearest->first)
            nearest = {distance, index};
    }
    if (nearest && mayBuildAhead)
        buildItem(nearest->second);
    // `nearest` stays set after a build, so another pass follows; the one that finds nothing
    // missing asks for no more.
    if (nearest && !buildingAhead_.isActive())
        frames->tween(
            buildingAhead_, {.duration = 1ms}, [](qreal) {}, [this] { updateItems(true); });
}

void VirtualList::buildItem(int index)
{
    // The factory must not return null, as the item is placed at once.
    auto item = factory_(index);
    placeItem(*item, index);
    items_[index] = track->adopt(std::move(item));
}

void VirtualList::placeItem(Sprite& item, int index) const
{
    const qreal length = lengthOf(index);
    const qreal offset = offsetOf(index);
    item.setFrame(vertical_ ? QRectF(0, offset, width(), length) : QRectF(offset, 0, length, height()));
}

void VirtualList::resizeTrack()
{
    // No gap follows the last item. An empty list would come to minus one gap, hence the lower
    // limit.
    const qreal length = std::max(0.0, offsetOf(count_) - gap_);
    vertical_ ? track->setHeight(length) : track->setWidth(length);
}
