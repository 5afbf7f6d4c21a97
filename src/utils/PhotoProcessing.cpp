/*
 * Decodes the file, trims and flattens the picture, then encodes the full-size JPEG on the calling
 * thread while a second thread scales and turns the preview.
 */
#include "utils/PhotoProcessing.h"

#include "platform/imaging/JpegFile.h"
#include "platform/imaging/PictureCodec.h"
#include "utils/ImageUtil.h"

#include <future>

namespace {
constexpr int JPEG_QUALITY = 80;
}

ProcessedPhoto processPhoto(const QByteArray& file, QSize previewPixels)
{
    QImage photo = PictureCodec::decode(file, {}, PictureCodec::OWN_LIMIT);
    if (photo.isNull())
        return {};
    // Trimming comes first: after flattening, transparent edges would be opaque white and be cut
    // off too.
    photo = ImageUtil::renderFilters(ImageUtil::cropWhiteBorders(photo));
    const int orientation = JpegFile::orientation(file);

    // The preview is turned after scaling, so the scale that fits it must be taken from the
    // upright size.
    const QSizeF size = PictureCodec::uprightSize(photo.size(), orientation);
    const qreal scale = std::min(previewPixels.width() / size.width(), previewPixels.height() / size.height());
    auto preview = std::async(std::launch::async, [photo, scale, orientation] {
        return ImageUtil::rotateBitmapData(ImageUtil::scaleBitmap(photo, scale), orientation);
    });
    QByteArray jpeg = PictureCodec::encodeJpeg(photo, orientation, JPEG_QUALITY);
    return {std::move(jpeg), preview.get()};
}
