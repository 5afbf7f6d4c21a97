#include "platform/display/Bitmap.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGImageNode>

Bitmap::Bitmap(QImage pixels) : pixels_(std::move(pixels))
{
    setFlag(ItemHasContents);
}

void Bitmap::setPixels(QImage pixels)
{
    pixels_ = std::move(pixels);
    changed_ = true;
    update();
}

qreal Bitmap::pixelRatio()
{
    return qGuiApp->devicePixelRatio();
}

QSGNode* Bitmap::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (std::exchange(changed_, false))
        delete std::exchange(old, nullptr);
    if (pixels_.isNull())
        return nullptr;

    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(pixels_));
        node->setOwnsTexture(true);
        node->setSourceRect(pixels_.rect());
        node->setFiltering(QSGTexture::Linear);
    }
    node->setRect(target());
    return node;
}
