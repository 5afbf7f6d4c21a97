#pragma once

#include "platform/display/Quad.h"

/// Holds a Qt Quick item that handles the pointer itself, such as a web view. Touches on it bypass the sprites.
class NativeSurface : public Sprite {
protected:
    bool isSolid() const override { return true; }
};

/// A dialog of the device, above the whole application. While it is up, the Back key is its own.
class NativeDialog : public Quad {
public:
    explicit NativeDialog(QColor backdrop) : Quad(backdrop) { setModal(true); }

    virtual void cancel() = 0;
};
