/*
 * Answers the accessibility queries that Qt makes about the stage and its sprites. The factory
 * wraps either kind of object on request. The stage's interface gathers its children by walking
 * the display list and then the native layer, keeping visible sprites that have a role and are not
 * covered; a sprite's interface reads role, name, place and state from the sprite at the moment of
 * the query. Pressing through a screen reader fires the sprite's own tapped signal.
 */
#include "platform/display/Accessibility.h"

#include "platform/display/Stage.h"
#include "platform/display/View.h"
#include "platform/wiring/UncaughtErrors.h"

#include <QAccessibleObject>

namespace {

class AccessibleSprite final : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit AccessibleSprite(Sprite& sprite) : QAccessibleObject(&sprite), sprite_(sprite) {}

    QWindow* window() const override { return sprite_.window(); }
    // The stage, however deeply the sprite is nested. This has to agree with the stage's child(),
    // which lists the sprite directly.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return sprite_.accessibleRole(); }
    QRect rect() const override { return QRectF(sprite_.mapToGlobal(QPointF()), sprite_.size()).toRect(); }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? sprite_.accessibleName() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.disabled = !sprite_.isEnabled();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller gets an untyped pointer and treats it as the action interface. That is the
        // second base, at a different address from the object, so the cast must come before the
        // conversion to void*.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    QStringList actionNames() const override
    {
        // A sprite that is disabled, or whose taps nobody listens to, offers no press.
        return sprite_.isEnabled() && sprite_.tapped.hasListeners() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& name) override
    {
        // Asked again, since the sprite may have been disabled after the screen reader fetched its
        // actions.
        if (actionNames().contains(name))
            UncaughtErrors::guard([this] { sprite_.tapped.fire(); });
    }

private:
    Sprite& sprite_;
};

class AccessibleStage final : public QAccessibleObject {
public:
    explicit AccessibleStage(Stage& stage) : QAccessibleObject(&stage), stage_(stage) {}

    QWindow* window() const override { return &stage_; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessibleInterface* child(int index) const override
    {
        // value() gives null for an index outside the list, for instance after sprites have gone
        // since childCount() was asked, and Qt then returns no interface.
        return QAccessible::queryAccessibleInterface(controls().value(index));
    }
    int childCount() const override { return static_cast<int>(controls().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // -1 if the sprite has been hidden or covered in the meantime.
        return static_cast<int>(controls().indexOf(child->object()));
    }
    QAccessible::Role role() const override { return QAccessible::Window; }
    QRect rect() const override { return stage_.geometry(); }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? stage_.title() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.active = stage_.isActive();
        return state;
    }

private:
    // Built anew for each query, so no change of the display list has to be tracked. An index is
    // therefore good only until the sprites change.
    QList<QObject*> controls() const
    {
        QList<QObject*> found;
        collect(stage_.displayList(), found);
        collect(stage_.nativeLayer(), found);
        return found;
    }

    void collect(Sprite& sprite, QList<QObject*>& found) const
    {
        if (!sprite.isVisible())
            return;
        // The walk goes on only through sprites without a role. One that has a role stands for
        // everything inside it: a button is a single entry, and a text within it is not listed
        // separately.
        if (sprite.accessibleRole() == QAccessible::NoRole) {
            for (Sprite* child : sprite.childSprites())
                collect(*child, found);
        } else if (isUncovered(sprite)) {
            found.append(&sprite);
        }
    }

    /// A text takes no touches, so it counts as uncovered when the touch stays within the view that it belongs to.
    bool isUncovered(const Sprite& sprite) const
    {
        // Only the centre counts: a control covered at its edge is still listed, and one covered
        // in the middle is not.
        const Sprite* hit = stage_.hitTest(sprite.mapToScene(sprite.bounds().center()));
        const Sprite* scope = &sprite;
        while (sprite.accessibleRole() == QAccessible::StaticText && !dynamic_cast<const View*>(scope) &&
               scope->parentSprite())
            scope = scope->parentSprite();
        // For a button the scope is the button, so the hit must be it or something inside it. For
        // a text it is the nearest enclosing view, or the topmost sprite if there is none: a hit
        // on the view's background passes, a hit on a dialog lying over the view does not.
        return hit && (hit == scope || scope->isAncestorOf(hit));
    }

    Stage& stage_;
};

// Null for other kinds of object leaves them to Qt's other factories. Qt takes ownership of the
// interface that is returned.
QAccessibleInterface* createInterface(const QString&, QObject* object)
{
    if (auto* sprite = qobject_cast<Sprite*>(object))
        return new AccessibleSprite(*sprite);
    if (auto* stage = qobject_cast<Stage*>(object))
        return new AccessibleStage(*stage);
    return nullptr;
}

} // namespace

void Accessibility::install()
{
    QAccessible::installFactory(createInterface);
}
