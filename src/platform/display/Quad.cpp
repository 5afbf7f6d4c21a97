#include "platform/display/Quad.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

Quad::Quad(QColor color) : color_(color)
{
    setFlag(ItemHasContents);
}

void Quad::setColor(QColor color)
{
    color_ = color;
    update();
}

QSGNode* Quad::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (color_.alpha() == 0) {
        delete old;
        return nullptr;
    }
    auto* node = old ? static_cast<QSGRectangleNode*>(old) : window()->createRectangleNode();
    node->setRect(bounds());
    node->setColor(color_);
    return node;
}
