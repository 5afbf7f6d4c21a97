#pragma once

#include "support/Driver.h"

#include <random>

/// Somebody who uses the window at random, but mostly hits controls, and those first that they have tried least.
class RandomUser {
public:
    RandomUser(Driver& app, unsigned seed) : app_(app), dice_(seed) {}

    /// From 0 to `count` - 1.
    int below(qint64 count) { return static_cast<int>(dice_() % count); }
    template <class Range>
    auto oneOf(const Range& choices)
    {
        return std::begin(choices)[below(std::ssize(choices))];
    }

    /// Gives the control's name.
    QString tapControl();
    void tapAnywhere() { app_.tapAt(point()); }
    void click();
    void drag();
    void swipe();
    void pinch();
    /// Puts a second finger down, or moves it, or lifts it, while the first goes on with other things.
    void useOtherFinger();
    void liftOtherFinger();
    void turnWheel();
    void pressKey();
    void typeSomething();
    /// Gives every input and every choice in reach a fitting value, which chance alone would never do.
    void fillForm(const Action& wait);

    /// Whether a touch in its middle would land on it.
    bool canTouch(const Sprite& sprite) const;

private:
    QPointF point();
    /// Scrolls to it if need be, as far as a finger could.
    bool reach(Sprite& sprite);
    bool tapIfInReach(Sprite* sprite);
    void chooseInPicker(const Action& wait);

    Driver& app_;
    std::mt19937 dice_;
    QHash<QString, int> taps_;
    std::optional<QPointF> otherFinger_;
};

/// Without a name of its own, a sprite goes by its class.
QString nameOf(const Sprite& sprite);
