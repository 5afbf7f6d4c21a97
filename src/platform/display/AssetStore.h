#pragma once

#include "platform/wiring/Injector.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>

#include <future>
#include <map>

class PicturePool;

/// How a picture fills a rectangle of other proportions.
enum class Fit {
    /// Whole, centred, in its own proportions.
    Contain,
    /// Centred, in its own proportions, cut where it overflows.
    Cover,
    Stretch,
    /// A skin: the outer thirds keep their shape and only the middle stretches.
    Sliced,
};

/// The application's pictures and fonts, by name. Pictures are vector drawings, each rendered once per size shown.
class AssetStore {
public:
    /// `skinScale` is the device pixels per unit of a sliced skin's corners.
    explicit AssetStore(qreal skinScale) : skinScale_(skinScale) {}

    /// Makes a folder's drawings available under their base names, and loads its fonts.
    void loadFolder(const QString& path);
    /// Starts loading a folder's fonts on a thread of their own before there need be a store: the first font makes Qt
    /// read the system's whole font set-up. A store's fonts wait for it, and so must the end of the application object,
    /// whose font database they go into.
    static std::shared_future<void> loadFonts(const QString& path);
    /// The first font named is the default one.
    void nameFont(const QString& name, const QString& family, QFont::Weight weight);

    /// Throws for an unknown name. A valid `tint` recolours all that the picture draws.
    QImage getTexture(const QString& name, QSize pixels, Fit fit, QColor tint = {});
    /// Renders a large picture off the main thread, so that `getTexture` is likely to find it ready.
    void prepareTexture(const QString& name, QSize pixels, Fit fit);
    /// For a large picture that will not be shown again.
    void releaseTextures(const QString& name);
    QFont font(const QString& name) const;

private:
    using Key = std::tuple<QString, int, int, Fit, QRgb>;

    QString pathOf(const QString& name) const;

    Inject<PicturePool> pool_;
    qreal skinScale_;
    QHash<QString, QString> paths_;
    QHash<QString, QFont> fonts_;
    QFont defaultFont_;
    std::shared_future<void> fontsLoaded_;
    std::map<Key, QImage> textures_;
    ListenerSet preparing_;
};
