#pragma once

#include "flows/Portal.h"

#include <QImage>

class PicturePool;

/// Downloads photos and makes them ready to show, off the main thread and at no more than the size needed. Sizes are
/// in stage units; the pictures come in device pixels, with their pixel ratio set.
class PhotoLoader {
public:
    /// Gets a null image when the photo cannot be had or is no picture.
    using Done = std::function<void(const QImage& photo)>;

    /// Without its white borders, covering exactly `size`.
    void loadFilling(ListenerSet& owner, const QString& url, QSizeF size, Done done);
    /// Without its white borders, at the scale that would have made the whole picture `width` wide.
    void loadAtWidth(ListenerSet& owner, const QString& url, qreal width, Done done);

private:
    void load(ListenerSet& owner, const QString& url, QSize enough, std::function<QImage(const QImage&)> prepare,
              Done done);

    Inject<Portal> portal_;
    Inject<PicturePool> pool_;
};
