#pragma once

#include "platform/display/Touch.h"
#include "platform/wiring/Signal.h"

class Sprite;

/// Recognises a quick sideways stroke on a sprite. It leaves vertical drags to a list around it.
class SwipeGesture final : public Gesture {
public:
    explicit SwipeGesture(Sprite& sprite);

    Signal<> swipedLeft;
    Signal<> swipedRight;

private:
    bool claims(const Touch& touch) override;
    void follow(const Touch& touch) override;

    Sprite& sprite_;
    bool decided_ = false;
    qreal lastTravel_ = 0;
};
