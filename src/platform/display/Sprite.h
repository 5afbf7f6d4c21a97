#pragma once

#include "platform/display/FrameLoop.h"
#include "platform/display/Touch.h"
#include "platform/wiring/EventDispatcher.h"
#include "platform/wiring/Injector.h"

#include <QAccessible>
#include <QQuickItem>

/// An object of the display list. It owns its children, and ends everything it started when it is disposed.
class Sprite : public QQuickItem {
    Q_OBJECT

public:
    Sprite();
    ~Sprite() override;

    /// Creates a child on top of the others.
    template <class T, class... Args>
    T* add(Args&&... args)
    {
        return adopt(std::make_unique<T>(std::forward<Args>(args)...));
    }

    /// Creates a child at a place.
    template <class T, class... Args>
    T* place(const QRectF& frame, Args&&... args)
    {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        child->setFrame(frame);
        return adopt(std::move(child));
    }

    template <class T>
    T* adopt(std::unique_ptr<T> child)
    {
        child->moveTo(this);
        return child.release();
    }

    /// Becomes the topmost child of `parent`.
    void moveTo(Sprite* parent);

    /// Leaves the display list and ends all listeners, its children's too, at once. The memory goes only after the
    /// running event, so the handler that disposed its own sender can finish safely.
    void dispose();
    void disposeChildren();
    bool isDisposed() const { return disposed_; }

    Sprite* parentSprite() const { return qobject_cast<Sprite*>(parentItem()); }
    /// Bottom to top.
    std::vector<Sprite*> childSprites() const;

    /// Place and size in the parent. The edges are put on whole pixels, which keeps texts and icons sharp.
    void setFrame(const QRectF& frame);
    QRectF frame() const { return {position(), size()}; }
    QRectF bounds() const { return {{}, size()}; }
    qreal right() const { return x() + width(); }
    qreal bottom() const { return y() + height(); }

    /// A newer fade or slide takes over from one still running.
    void fadeTo(qreal opacity, Duration duration, Action done = {});
    void slideTo(qreal x, Duration duration, Action done = {});

    /// The topmost sprite that takes a touch at that point of the stage.
    Sprite* hitTest(QPointF stagePoint);
    /// A sprite that is not touchable lets every touch through, with all its children.
    void setTouchable(bool touchable) { touchable_ = touchable; }
    /// A modal sprite keeps the keyboard from the inputs that it covers.
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }
    void setGesture(Gesture* gesture) { gesture_ = gesture; }
    Gesture* gesture() const { return gesture_; }

    /// Events sent on this sprite, and those that bubble up from inside it.
    virtual EventDispatcher& events() { return events_; }

    template <class Data>
    void bubble(EventType<Data> type, const std::type_identity_t<Data>& data = {})
    {
        for (Sprite* sprite = this; sprite; sprite = sprite->parentSprite())
            sprite->events().dispatch(type, data);
    }

    /// Presents the sprite to screen readers.
    void setAccessible(QAccessible::Role role, const QString& name = {});
    QAccessible::Role accessibleRole() const { return accessibleRole_; }
    virtual QString accessibleName() const { return accessibleName_; }

    /// Every step of a finger that came down on this sprite or inside it.
    Signal<const Touch&> touched;
    /// A tap goes to the innermost sprite under it that has a listener here.
    Signal<> tapped;
    Signal<> disposed;

    /// Owns what ends when the sprite is disposed.
    ListenerSet listeners;

protected:
    /// Whether the sprite's own rectangle stops touches. A plain container's does only when someone listens.
    virtual bool isSolid() const { return gesture_ || tapped.hasListeners() || touched.hasListeners(); }
    /// Called whenever the size has changed.
    virtual void layOut() {}
    void geometryChange(const QRectF& now, const QRectF& before) override;

    Inject<FrameLoop> frames;

private:
    void endListeners();

    bool disposed_ = false;
    bool touchable_ = true;
    bool modal_ = false;
    Gesture* gesture_ = nullptr;
    QAccessible::Role accessibleRole_ = QAccessible::NoRole;
    QString accessibleName_;
    EventDispatcher events_;
    ListenerSet fade_{&listeners};
    ListenerSet slide_{&listeners};
};

/// Gives a control the name by which tests and tools find it.
template <class T>
T* named(T* sprite, const QString& name)
{
    sprite->setObjectName(name);
    return sprite;
}

/// A rectangle of that size around the middle of `area`.
inline QRectF centredIn(const QRectF& area, QSizeF size)
{
    return {area.center() - QPointF(size.width(), size.height()) / 2, size};
}
