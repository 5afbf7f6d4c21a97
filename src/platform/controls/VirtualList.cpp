#include "platform/controls/VirtualList.h"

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
    items_.clear();
    track->disposeChildren();
    setCount(count);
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
    const qreal start = scrollPosition() - (vertical_ ? track->y() : track->x());
    const int first = std::max(0, static_cast<int>(std::floor((start - reach_) / pitch_)));
    const int end = std::min(count_, static_cast<int>(std::ceil((start + viewportLength() + reach_) / pitch_)));

    // One item of slack, so that a finger trembling at a boundary does not build the same item again and again.
    std::erase_if(items_, [&](const auto& entry) {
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
        const qreal distance = std::abs((index + 0.5) * pitch_ - middle) - (viewportLength() + pitch_) / 2;
        if (distance < 0)
            buildItem(index);
        else if (!nearest || distance < nearest->first)
            nearest = {distance, index};
    }
    if (nearest && mayBuildAhead)
        buildItem(nearest->second);
    if (nearest && !buildingAhead_.isActive())
        frames->tween(
            buildingAhead_, {.duration = 1ms}, [](qreal) {}, [this] { updateItems(true); });
}

void VirtualList::buildItem(int index)
{
    auto item = factory_(index);
    placeItem(*item, index);
    items_[index] = track->adopt(std::move(item));
}

void VirtualList::placeItem(Sprite& item, int index) const
{
    const qreal length = pitch_ - gap_;
    item.setFrame(vertical_ ? QRectF(0, index * pitch_, width(), length) : QRectF(index * pitch_, 0, length, height()));
}

void VirtualList::resizeTrack()
{
    const qreal length = std::max(0.0, count_ * pitch_ - gap_);
    vertical_ ? track->setHeight(length) : track->setWidth(length);
}
