#pragma once

#include "platform/display/View.h"

class Button;

/// Five pictures to page through.
class TutorialView : public View {
public:
    Button* closeButton = nullptr;

private:
    void postConstruct() override;
};
