/*
 * Ties a window to its sprite tree, in which a native layer lies above the display list. Pointer
 * input is hit-tested and goes to the touch router or, over a native surface, on to Qt Quick.
 * Wishes for a frame pass through a short timer to the window's update, and the frame loop
 * advances just before that frame is synchronised.
 */
#include "platform/display/Stage.h"

#include "platform/display/Accessibility.h"
#include "platform/display/NativeLayer.h"
#include "platform/wiring/HandOver.h"
#include "platform/wiring/UncaughtErrors.h"

#include <QGuiApplication>

namespace {

/// Where nothing waits for the display's refresh, this keeps an animation from drawing as fast as it can.
constexpr Duration MIN_FRAME_INTERVAL = 8ms;
constexpr int MOUSE_FINGER = -1;
constexpr qreal WHEEL_PIXELS_PER_UNIT = 0.75;

bool isNative(const Sprite* sprite)
{
    return dynamic_cast<const NativeSurface*>(sprite) != nullptr;
}

} // namespace

Stage::Stage(QSize size) : root_(std::make_unique<Sprite>())
{
    Accessibility::install();
    resize(size);
    root_->setParentItem(contentItem());
    root_->setSize(size);
    displayList_ = root_->place<Sprite>(root_->bounds());
    nativeLayer_ = root_->place<Sprite>(root_->bounds());
    router_.onIdleTap = [this] { clearFocus(); };

    framePacer_.setSingleShot(true);
    framePacer_.setTimerType(Qt::PreciseTimer);
    framePacer_.callOnTimeout(this, &QQuickWindow::update);
    frames_->frameWanted.listen(listeners_, [this] { requestFrame(); });
    // This comes on the GUI thread before the scene graph is synchronised, so the items that a
    // step moves are drawn in the same frame.
    connect(this, &QQuickWindow::afterAnimating, this, [this] { frames_->advance(); });
#ifdef __SANITIZE_THREAD__
    // A render thread of its own reads the items while the GUI thread waits for it.
    connect(
        this, &QQuickWindow::beforeSynchronizing, this, [] { unwatchedBegin(); }, Qt::DirectConnection);
    connect(
        this, &QQuickWindow::afterSynchronizing, this, [this] { unwatchedEnd(this); }, Qt::DirectConnection);
#endif
    connect(this, &QWindow::visibilityChanged, this, &Stage::updateForeground);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &Stage::updateForeground);
}

Stage::~Stage()
{
    takenBack(this);
    // Visibility changes while the window is taken down must not call back into this object.
    disconnect(this, nullptr, this, nullptr);
    // The sprites end their listeners here, while the stage's members still exist.
    root_->disposeChildren();
}

// The focus may be on an item of the web engine, which is built without the type information that the check needs.
__attribute__((no_sanitize("vptr"))) void Stage::clearFocus()
{
    if (QQuickItem* focused = activeFocusItem(); focused && focused != contentItem())
        focused->setFocus(false);
    QGuiApplication::inputMethod()->hide();
}

bool Stage::event(QEvent* event)
{
    bool used = false;
    if (event->isInputEvent())
        UncaughtErrors::guard([&] { used = handleInput(*event); });
    // Whatever is not used here goes on to Qt Quick, which is how native surfaces get their input.
    if (!used)
        return QQuickWindow::event(event);
    event->accept();
    return true;
}

bool Stage::handleInput(QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseMove:
        // A move without a button is mere hovering: it belongs to no finger and does not count as
        // input received.
        if (static_cast<QMouseEvent&>(event).buttons() == Qt::NoButton)
            return false;
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        inputReceived.fire();
        return handlePointer(static_cast<QPointerEvent&>(event));
    case QEvent::MouseButtonDblClick:
        // Qt sends this in addition to the second click's ordinary press, which has already begun
        // a touch, so it is only kept from Qt Quick.
        return !pointerIsNative_;
    case QEvent::TouchCancel:
        router_.cancelAll(clock_->now());
        return !pointerIsNative_;
    case QEvent::Wheel:
        inputReceived.fire();
        return handleWheel(static_cast<QWheelEvent&>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        inputReceived.fire();
        return handleKey(static_cast<QKeyEvent&>(event));
    default:
        return false;
    }
}

bool Stage::handlePointer(QPointerEvent& event)
{
    // Only mouse and touch events are passed to this method, and of these only the mouse ones are
    // single-point events, so the cast holds.
    const auto* mouse = event.isSinglePointEvent() ? static_cast<QMouseEvent*>(&event) : nullptr;
    if (event.type() == QEvent::TouchBegin || event.type() == QEvent::MouseButtonPress) {
        // A first contact starts afresh, ending touches whose release never arrived.
        router_.cancelAll(clock_->now());
        // Decided at the first contact and kept until the next one, so a drag that begins on a web
        // view stays with it even after leaving its area. Further fingers follow the first one's
        // choice.
        pointerIsNative_ = isNative(hitTest(event.point(0).position()));
    }
    if (pointerIsNative_)
        return false;
    // A move names no button of its own and is let through. Presses and releases of other buttons
    // are used up here and reach no sprite.
    if (mouse && event.type() != QEvent::MouseMove && mouse->button() != Qt::LeftButton)
        return true;

    for (const QEventPoint& point : event.points()) {
        const int finger = mouse ? MOUSE_FINGER : point.id();
        if (point.state() == QEventPoint::Pressed)
            router_.begin(finger, hitTest(point.position()), point.position(), clock_->now());
        else if (point.state() == QEventPoint::Updated)
            router_.step(finger, Touch::Phase::Moved, point.position(), clock_->now());
        else if (point.state() == QEventPoint::Released)
            router_.step(finger, Touch::Phase::Ended, point.position(), clock_->now());
    }
    return true;
}

bool Stage::handleWheel(const QWheelEvent& event)
{
    Sprite* target = hitTest(event.position());
    if (isNative(target))
        return false;
    // An ordinary wheel notch is 120 units, so a turn of +120 is passed on as -120 * 0.75 = -90
    // pixels.
    TouchRouter::turnWheel(target, -QPointF(event.angleDelta()) * WHEEL_PIXELS_PER_UNIT);
    return true;
}

bool Stage::handleKey(const QKeyEvent& event)
{
    // Other keys are swallowed while a modal sprite covers the focused input, and go on to Qt
    // otherwise.
    if (event.key() != Qt::Key_Back && event.key() != Qt::Key_Escape)
        return isFocusCovered();
    // Only the final release acts, so holding the key down goes back once. The press and its
    // repeats are used up all the same.
    if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat()) {
        const auto natives = nativeLayer_->childSprites();
        // Only the topmost native child is asked: a dialog there is cancelled and backPressed
        // stays silent.
        if (auto* dialog = natives.empty() ? nullptr : dynamic_cast<NativeDialog*>(natives.back()))
            dialog->cancel();
        else
            backPressed.fire();
    }
    return true;
}

__attribute__((no_sanitize("vptr"))) bool Stage::isFocusCovered() const
{
    const QQuickItem* focused = activeFocusItem();
    if (!focused)
        return false;
    const QPointF middle = focused->mapToScene(focused->boundingRect().center());
    // The sprite over the middle of the input is found, and its nearest modal ancestor, or itself,
    // decides. An input inside that modal sprite keeps the keyboard, one outside it counts as
    // covered, and with no modal sprite on the way up nothing is covered.
    for (const Sprite* above = hitTest(middle); above; above = above->parentSprite()) {
        if (above->isModal())
            return !above->isAncestorOf(focused);
    }
    return false;
}

void Stage::requestFrame()
{
    // Wishes that come while the timer runs share its frame. Restarting it each time would keep
    // pushing the frame back.
    if (!framePacer_.isActive())
        framePacer_.start(MIN_FRAME_INTERVAL);
}

void Stage::updateForeground()
{
    // An application that is merely inactive still counts as being in the foreground; only
    // suspension, hiding or minimising ends that.
    const bool foreground = visibility() != Hidden && visibility() != Minimized &&
                            QGuiApplication::applicationState() != Qt::ApplicationSuspended;
    // Window and application signals both lead here, often for the same change, so the signal
    // fires only when the result differs from the last one.
    if (std::exchange(foreground_, foreground) != foreground)
        UncaughtErrors::guard([&] { foregroundChanged.fire(foreground); });
}
