/*
 * Renders named SVG files at exact pixel sizes, caches the images and loads the application's
 * fonts. loadFolder() has to come first, as it records which file a name stands for. getTexture()
 * renders on the spot whatever the cache lacks; prepareTexture() has the picture pool do it ahead
 * of time, with a null image in the cache marking the request until the result arrives. Fonts load
 * on a background thread, and font() waits for them.
 */
#include "platform/display/AssetStore.h"

#include "platform/imaging/PicturePool.h"

#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include <array>
#include <stdexcept>

namespace {

QImage emptyImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show wherever the drawing leaves gaps.
    image.fill(Qt::transparent);
    return image;
}

QImage render(QSvgRenderer& drawing, QSize size, Qt::AspectRatioMode mode)
{
    QImage image = emptyImage(size);
    // A 100 x 50 drawing in a 200 x 200 image becomes 200 x 100 with empty bands when the ratio is
    // kept, and 400 x 200 with its sides cut off when it is kept by expanding.
    QRectF area({}, drawing.viewBoxF().size().scaled(size, mode));
    area.moveCenter(QRectF(image.rect()).center());
    QPainter painter(&image);
    drawing.render(&painter, area);
    return image;
}

// Cuts the drawing into a 3 x 3 grid: the corners keep their size, the edges stretch along one
// direction and the middle along both.
QImage renderSliced(QSvgRenderer& drawing, QSize size, qreal scale)
{
    const int wanted = qRound(drawing.viewBoxF().width() / 3 * scale);
    // At most half of either side, so that opposite corners do not overlap. A view box 30 wide at
    // scale 2 wants corners of 20: an image of 100 x 60 gets them, one of 100 x 30 gets 15.
    const int corner = std::max(1, std::min({wanted, size.width() / 2, size.height() / 2}));
    const QImage skin = render(drawing, {3 * corner, 3 * corner}, Qt::IgnoreAspectRatio);

    const std::array xs{0, corner, size.width() - corner, size.width()};
    const std::array ys{0, corner, size.height() - corner, size.height()};
    QImage image = emptyImage(size);
    QPainter painter(&image);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A QRect made from two points includes the second one, hence the - 1: columns 0 to 20
            // are pixels 0 to 19.
            const QRect target(QPoint(xs[column], ys[row]), QPoint(xs[column + 1] - 1, ys[row + 1] - 1));
            painter.drawImage(target, skin, QRect(column * corner, row * corner, corner, corner));
        }
    }
    return image;
}

Qt::AspectRatioMode aspectMode(Fit fit)
{
    if (fit == Fit::Contain)
        return Qt::KeepAspectRatio;
    return fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::IgnoreAspectRatio;
}

QImage renderFile(const QString& path, QSize size, Fit fit, qreal skinScale)
{
    // Each call has its own renderer and uses only its arguments, which is what lets
    // prepareTexture() run it on another thread.
    QSvgRenderer drawing(path);
    return fit == Fit::Sliced ? renderSliced(drawing, size, skinScale) : render(drawing, size, aspectMode(fit));
}

/// Loads the fonts of a folder that are not loaded yet. The font database belongs to the process, which may start the
/// application more than once. What it gives ends once every font asked for so far is loaded.
std::shared_future<void> loadFontsOf(const QString& path)
{
    // Neither static is locked, so calls must come from one thread. The loading thread works on
    // its own copies.
    static QSet<QString> asked;
    static std::shared_future<void> loading;
    QStringList files;
    for (const QFileInfo& file : QDir(path).entryInfoList({"*.ttf"}, QDir::Files | QDir::CaseSensitive)) {
        if (!asked.contains(file.filePath()))
            files.append(*asked.insert(file.filePath()));
    }
    if (!files.isEmpty()) {
        // Each batch waits for the one before it, so the latest future stands for all of them.
        const auto load = [files, before = loading] {
            if (before.valid())
                before.wait();
            for (const QString& file : files)
                QFontDatabase::addApplicationFont(file);
        };
        loading = std::async(std::launch::async, load).share();
    }
    // Not valid if no font file has been found so far, so callers check before they wait.
    return loading;
}

} // namespace

void AssetStore::loadFolder(const QString& path)
{
    // baseName() ends at the first dot, so "star.big.svg" is named "star". A file loaded later
    // takes over a name already in use.
    for (const QFileInfo& file : QDir(path).entryInfoList({"*.svg"}, QDir::Files | QDir::CaseSensitive))
        paths_[file.baseName()] = file.filePath();
    fontsLoaded_ = loadFontsOf(path);
}

std::shared_future<void> AssetStore::loadFonts(const QString& path)
{
    return loadFontsOf(path);
}

QFont AssetStore::font(const QString& name) const
{
    if (fontsLoaded_.valid())
        fontsLoaded_.wait();
    return fonts_.value(name, defaultFont_);
}

void AssetStore::nameFont(const QString& name, const QString& family, QFont::Weight weight)
{
    QFont font(family, -1, weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    // The first font named also serves for names that are not known.
    if (fonts_.isEmpty())
        defaultFont_ = font;
    fonts_[name] = font;
}

QImage AssetStore::getTexture(const QString& name, QSize pixels, Fit fit, QColor tint)
{
    // Adds a null image if there is none, to be filled in through the reference. A null entry left
    // by prepareTexture() is treated the same way: the texture is rendered now instead of waiting
    // for the pool.
    QImage& texture = textures_[{name, pixels.width(), pixels.height(), fit, tint.isValid() ? tint.rgba() : 0}];
    if (!texture.isNull() || pixels.isEmpty())
        return texture;

    texture = renderFile(pathOf(name), pixels, fit, skinScale_);
    if (tint.isValid()) {
        QPainter painter(&texture);
        // Keeps the drawing's transparency and replaces its colours with the tint.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(texture.rect(), tint);
    }
    return texture;
}

void AssetStore::prepareTexture(const QString& name, QSize pixels, Fit fit)
{
    // The 0 stands for no tint, so a tinted texture is not prepared by this.
    const Key key{name, pixels.width(), pixels.height(), fit, 0};
    // An entry, even a null one, means that the texture is there or already asked for.
    if (!textures_.try_emplace(key).second)
        return;
    // The cost is four bytes a pixel: 256 x 256 counts as 262,144. The path and scale are looked
    // up here, so the job does not touch the store.
    pool_->run(
        preparing_, qint64(sizeof(QRgb)) * pixels.width() * pixels.height(),
        [path = pathOf(name), pixels, fit, scale = skinScale_] { return renderFile(path, pixels, fit, scale); },
        [this, key](const QImage& texture) {
            // getTexture() may have rendered it in the meantime; that image is then kept.
            if (textures_[key].isNull())
                textures_[key] = texture;
        });
}

void AssetStore::releaseTextures(const QString& name)
{
    // Drops the name in all its sizes, fits and tints.
    std::erase_if(textures_, [&name](const auto& entry) { return std::get<QString>(entry.first) == name; });
}

QString AssetStore::pathOf(const QString& name) const
{
    if (!paths_.contains(name))
        throw std::out_of_range("No picture is named " + name.toStdString());
    return paths_[name];
}
