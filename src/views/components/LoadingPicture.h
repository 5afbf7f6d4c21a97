#pragma once

#include "platform/display/Quad.h"

/// The picture that covers the screen from the launch until the first screen.
class LoadingPicture : public Quad {
public:
    LoadingPicture();
};
