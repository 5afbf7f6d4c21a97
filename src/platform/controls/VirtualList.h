#pragma once

#include "platform/controls/ScrollContainer.h"
#include "platform/wiring/Rerun.h"

/// A scrolling run of items of one size, of which only those in and near the viewport exist. An item is built when
/// it comes near and disposed when it has left, so it must keep nothing that cannot be built again. A few items may be
/// made longer than the others, as an open panel is.
class VirtualList : public ScrollContainer {
public:
    using ItemFactory = std::function<std::unique_ptr<Sprite>(int index)>;

    VirtualList(Qt::Orientation orientation, qreal itemLength, ItemFactory factory, qreal gap = 0);

    int count() const { return count_; }
    /// Items are added or taken away at the end; the others stay.
    void setCount(int count);
    /// Items were added (positive) or taken away (negative) at the start. What is in view does not move.
    void spliceFront(int change);
    /// Builds every item anew.
    void reload(int count);
    /// How far beyond the viewport items are kept ready. One item by default.
    void setReach(qreal reach) { reach_ = reach; }

    /// Lengthens one item by `extra`, or gives it back the common length at 0. When the item lies wholly before the
    /// viewport, what is in view does not move.
    void setExtra(int index, qreal extra);
    /// Where an item starts along the axis, within the run.
    qreal offsetOf(int index) const;

    /// Null for an item that is not built.
    Sprite* itemAt(int index) const;
    /// From the start of one item to the start of the next.
    qreal pitch() const { return pitch_; }

protected:
    void viewportChanged() override;

    /// The items' parent; other sprites may be added to `content` after it.
    Sprite* const track;

private:
    void updateItems(bool mayBuildAhead);
    void updateRange(bool mayBuildAhead);
    /// The item at a place of the run, before the first or after the last included.
    int indexAt(qreal offset) const;
    qreal lengthOf(int index) const;
    void buildItem(int index);
    void placeItem(Sprite& item, int index) const;
    void resizeTrack();

    bool vertical_;
    qreal gap_;
    qreal pitch_;
    qreal reach_;
    ItemFactory factory_;
    int count_ = 0;
    bool splicing_ = false;
    Rerun updating_;
    /// What the longer items have beyond the common length, by index.
    std::map<int, qreal> extras_;
    std::map<int, Sprite*> items_;
    ListenerSet buildingAhead_{&listeners};
};
