#pragma once

#include "platform/display/Sprite.h"

/// A rectangle of one colour. It takes touches even when it is transparent.
class Quad : public Sprite {
public:
    explicit Quad(QColor color);

    void setColor(QColor color);
    QColor color() const { return color_; }

protected:
    bool isSolid() const override { return true; }
    void layOut() override { update(); }
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    QColor color_;
    bool colorChanged_ = false;
};

inline QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}
