/*
 * Builds the display list on Qt Quick's items, using the item parent for drawing and hit tests and
 * the QObject parent for ownership. Disposal cuts the first link at once, ends the listeners down
 * the tree and leaves the freeing to the event loop.
 */
#include "platform/display/Sprite.h"

#include <ranges>

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

void Sprite::moveTo(Sprite* parent)
{
    // Detaching first brings even a present child of this parent to the top, as setting the same
    // parent item again would change nothing.
    setParentItem(nullptr);
    setParent(parent);
    setParentItem(parent);
}

void Sprite::dispose()
{
    if (disposed_)
        return;
    // It stays a QObject child of its parent, which frees it should the event loop never run again.
    setParentItem(nullptr);
    deleteLater();
    endListeners();
}

void Sprite::disposeChildren()
{
    for (Sprite* child : childSprites())
        child->dispose();
}

void Sprite::endListeners()
{
    // Set before the signal fires, so a listener that calls dispose() again does nothing.
    disposed_ = true;
    disposed.fire();
    listeners.clear();
    for (Sprite* child : childSprites())
        child->endListeners();
}

std::vector<Sprite*> Sprite::childSprites() const
{
    std::vector<Sprite*> sprites;
    for (QQuickItem* item : childItems()) {
        if (auto* sprite = qobject_cast<Sprite*>(item))
            sprites.push_back(sprite);
    }
    return sprites;
}

void Sprite::setFrame(const QRectF& frame)
{
    // The edges are rounded and not the width: left 10.4 and width 20.2 end at 30.6, which gives
    // 10 to 31 and a width of 21. Neighbours that share an edge therefore stay joined.
    const QPointF origin(std::round(frame.left()), std::round(frame.top()));
    setPosition(origin);
    setSize({std::round(frame.right()) - origin.x(), std::round(frame.bottom()) - origin.y()});
}

void Sprite::fadeTo(qreal opacity, Duration duration, Action done)
{
    // This drops the running fade together with its done action, and the new one starts from the
    // opacity reached so far.
    fade_.clear();
    frames->tween(
        fade_, {this->opacity(), opacity, duration}, [this](qreal value) { setOpacity(value); }, std::move(done));
}

void Sprite::slideTo(qreal x, Duration duration, Action done)
{
    slide_.clear();
    frames->tween(
        slide_, {this->x(), x, duration}, [this](qreal value) { setX(std::round(value)); }, std::move(done));
}

Sprite* Sprite::hitTest(QPointF stagePoint)
{
    if (!touchable_ || !isVisible())
        return nullptr;
    const bool inside = contains(mapFromScene(stagePoint));
    // Without clipping the search goes on, since children may reach beyond their parent's
    // rectangle.
    if (clip() && !inside)
        return nullptr;
    // Later children are drawn on top, so they are asked first.
    for (const auto children = childSprites(); Sprite * child : std::views::reverse(children)) {
        if (Sprite* hit = child->hitTest(stagePoint))
            return hit;
    }
    return inside && isSolid() ? this : nullptr;
}

void Sprite::setAccessible(QAccessible::Role role, const QString& name)
{
    accessibleRole_ = role;
    accessibleName_ = name;
}

void Sprite::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size())
        layOut();
}
