#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/TouchRouter.h"

#include <QQuickWindow>

/// The window: it draws the display list, runs the frame loop and turns the device's input into touches and notices.
class Stage : public QQuickWindow {
    Q_OBJECT

public:
    explicit Stage(QSize size);
    ~Stage() override;

    /// Holds the application's root.
    Sprite& displayList() const { return *displayList_; }
    /// Lies above the whole display list: web views and the device's dialogs go here.
    Sprite& nativeLayer() const { return *nativeLayer_; }

    Sprite* hitTest(QPointF point) const { return root_->hitTest(point); }
    /// Takes the keyboard from the input that has it.
    void clearFocus();

    /// Any touch, key or wheel input, before anything else sees it.
    Signal<> inputReceived;
    /// The hardware Back key or Escape was released. Neither ever leaves the application.
    Signal<> backPressed;
    /// False when the window is hidden, minimised or suspended; losing the focus does not count.
    Signal<bool> foregroundChanged;

protected:
    bool event(QEvent* event) override;

private:
    /// True if the event was used up.
    bool handleInput(QEvent& event);
    bool handlePointer(QPointerEvent& event);
    bool handleWheel(const QWheelEvent& event);
    bool handleKey(const QKeyEvent& event);
    bool isFocusCovered() const;
    void requestFrame();
    void updateForeground();

    Inject<Clock> clock_;
    Inject<FrameLoop> frames_;
    std::unique_ptr<Sprite> root_;
    Sprite* displayList_;
    Sprite* nativeLayer_;
    TouchRouter router_;
    bool pointerIsNative_ = false;
    bool foreground_ = true;
    QTimer framePacer_;
    ListenerSet listeners_;
};
