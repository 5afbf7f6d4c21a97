/*
 * Keeps an image on the item and turns it into one textured scene graph node, which is rebuilt
 * when the pixels change and merely placed again when the item is resized. A bitmap that renders
 * itself waits for the polish step, so several invalidations before a frame cost one rendering.
 */
#include "platform/display/Bitmap.h"

#include "platform/wiring/UncaughtErrors.h"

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
    // New pixels have already deleted the old node above, so null leaves nothing behind.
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

void RenderedBitmap::invalidate()
{
    stale_ = true;
    polish();
}

void RenderedBitmap::itemChange(ItemChange change, const ItemChangeData& data)
{
    Bitmap::itemChange(change, data);
    if (change == ItemVisibleHasChanged && data.boolValue && stale_)
        polish();
}

void RenderedBitmap::updatePolish()
{
    // Visibility is tested first, so a hidden bitmap stays stale and itemChange can ask for the
    // polish again once it is shown.
    if (isVisible() && std::exchange(stale_, false))
        UncaughtErrors::guard([this] { setPixels(render()); });
}
