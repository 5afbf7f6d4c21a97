#pragma once

#include "platform/display/Sprite.h"

/// Lines its children up along one axis and is as long as they are. It follows them when they come, go or change
/// their size; across the axis they keep the place they have.
class Stack : public Sprite {
public:
    explicit Stack(Qt::Orientation orientation, qreal gap = 0) : orientation_(orientation), gap_(gap) {}

    void setGap(qreal gap);
    /// Moves a child to stand directly after another.
    void putAfter(Sprite* child, const Sprite* predecessor);
    qreal length() const { return orientation_ == Qt::Vertical ? height() : width(); }

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void lineUp();

    Qt::Orientation orientation_;
    qreal gap_;
};
