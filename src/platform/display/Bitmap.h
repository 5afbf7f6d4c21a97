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
