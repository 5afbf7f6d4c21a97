#pragma once

#include "platform/display/Quad.h"

class TextInput;

/// The band under the header in which a keyword is typed.
class SearchBar : public Quad {
public:
    /// Whether the bar starts a search itself, or only holds a text for the screen to read.
    enum class Kind { Submitting, Passive };

    SearchBar(Kind kind, QColor promptColor);

    TextInput* input() const { return input_; }

    /// The search button was tapped, or the return key pressed.
    Signal<> submitted;

private:
    TextInput* input_;
};
