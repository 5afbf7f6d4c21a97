#include "platform/display/Quad.h"

#include <QQuickWindow>
#include <QSGImageNode>

Quad::Quad(QColor color) : color_(color)
{
    setFlag(ItemHasContents);
}

void Quad::setColor(QColor color)
{
    if (color == color_)
        return;
    color_ = color;
    colorChanged_ = true;
    update();
}

QSGNode* Quad::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (std::exchange(colorChanged_, false))
        delete std::exchange(old, nullptr);
    if (color_.alpha() == 0) {
        delete old;
        return nullptr;
    }
    // Drawn as one pixel of a texture, as pictures are, so that every first drawing needs one kind of set-up: a
    // software renderer builds the code for each kind anew in every process, and the first frame waits for it.
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        QImage pixel(1, 1, color_.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        pixel.setPixel(0, 0, qPremultiply(color_.rgba()));
        node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(pixel, QQuickWindow::TextureCanUseAtlas));
        node->setOwnsTexture(true);
        // The middle of the pixel, wherever the rectangle samples it.
        node->setSourceRect({0.5, 0.5, 0, 0});
        node->setFiltering(QSGTexture::Nearest);
    }
    node->setRect(bounds());
    return node;
}
