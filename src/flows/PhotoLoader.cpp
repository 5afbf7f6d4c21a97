/*
 * Downloads a photo and hands the file to the picture pool with a plan and the work of decoding
 * and preparing it. The two public loads differ in the size they ask for and in how they prepare
 * the picture; `load` does the rest for both.
 */
#include "flows/PhotoLoader.h"

#include "platform/display/Bitmap.h"
#include "platform/imaging/PictureCodec.h"
#include "platform/imaging/PicturePool.h"
#include "utils/ImageUtil.h"

namespace {
/// No screen shows more of a tall photo than this many widths.
constexpr int MAX_HEIGHT_PER_WIDTH = 3;
} // namespace

void PhotoLoader::loadFilling(ListenerSet& owner, const QString& url, QSizeF size, Done done)
{
    const QSize pixels = (size * Bitmap::pixelRatio()).toSize();
    const auto prepare = [pixels](const QImage& photo) {
        return ImageUtil::aspectFill(ImageUtil::cropWhiteBorders(photo), pixels);
    };
    load(owner, url, pixels, prepare, std::move(done));
}

void PhotoLoader::loadAtWidth(ListenerSet& owner, const QString& url, qreal width, Done done)
{
    const int pixels = qRound(width * Bitmap::pixelRatio());
    const auto prepare = [pixels](const QImage& photo) {
        const QImage trimmed = ImageUtil::cropWhiteBorders(photo);
        // For 200 pixels, a borderless photo of 800 by 4000 keeps its middle 2400 rows, from row
        // 800 on, and is scaled by 200 / 800 to 200 by 600.
        const int height = std::min(trimmed.height(), MAX_HEIGHT_PER_WIDTH * photo.width());
        const QImage kept = ImageUtil::crop(0, (trimmed.height() - height) / 2, trimmed.width(), height, trimmed);
        return ImageUtil::scaleBitmap(kept, static_cast<qreal>(pixels) / photo.width());
    };
    load(owner, url, {pixels, 1}, prepare, std::move(done));
}

void PhotoLoader::load(ListenerSet& owner, const QString& url, QSize enough,
                       std::function<QImage(const QImage&)> prepare, Done done)
{
    const auto work = [enough, prepare = std::move(prepare), ratio = Bitmap::pixelRatio()](const QByteArray& file) {
        const QImage decoded = PictureCodec::decode(file, enough, PictureCodec::SHOWN_LIMIT);
        // A null image skips `prepare`, which may divide by the photo's width.
        QImage photo = decoded.isNull() ? decoded : prepare(decoded);
        photo.setDevicePixelRatio(ratio);
        return photo;
    };
    const auto process = [this, &owner, enough, work, done](const QByteArray& file) {
        pool_->planAndRun(
            owner, file,
            [enough](const QByteArray& body) { return PictureCodec::plan(body, enough, PictureCodec::SHOWN_LIMIT); },
            work, done);
    };
    // `process` already holds a copy of `done`, so moving it into the failure handler takes
    // nothing from the other path.
    portal_->get(url).withoutContentCoding().takingTurnsWhenLarge().resending().download(
        owner, process, [done = std::move(done)] { done({}); });
}
