#pragma once

#include "models/vo/PropertyVO.h"
#include "platform/display/Quad.h"

class PhotoLoader;

/// The card of the listing whose marker was tapped: its first photo and its price. It stands under the header.
class MapPropertyItem : public Quad {
public:
    explicit MapPropertyItem(PropertyVO property);

    const PropertyVO propertyVO;

private:
    /// A null photo stands for a listing without one.
    void showPhoto(const QImage& photo);

    Inject<PhotoLoader> photos_;
    Sprite* spinner_;
    Sprite* photoArea_;
};
