#pragma once

#include "platform/display/Sprite.h"

#include <QImage>

/// Shows pixels as a texture stretched over the sprite. The pixels are kept, so a lost GPU context costs nothing.
class Bitmap : public Sprite {
public:
    explicit Bitmap(QImage pixels = {});

    void setPixels(QImage pixels);
    const QImage& pixels() const { return pixels_; }

    /// Device pixels per stage unit.
    static qreal pixelRatio();

protected:
    /// Where in the sprite the pixels go.
    virtual QRectF target() const { return bounds(); }
    void layOut() override { update(); }
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    QImage pixels_;
    bool changed_ = true;
};

/// A bitmap that makes its own pixels: just before a frame in which it is visible, and only when it has changed.
class RenderedBitmap : public Bitmap {
protected:
    virtual QImage render() = 0;
    void invalidate();

    void layOut() override { invalidate(); }
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;

private:
    bool stale_ = false;
};
