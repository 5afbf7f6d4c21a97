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
    QImage photo = JpegFile::isTruncated(file) ? QImage() : PictureCodec::decode(file);
    if (photo.isNull())
        return {};
    photo = ImageUtil::rotateBitmapData(photo, JpegFile::orientation(file));
    photo = ImageUtil::renderFilters(ImageUtil::cropWhiteBorders(photo));

    const qreal scale = std::min(static_cast<qreal>(previewPixels.width()) / photo.width(),
                                 static_cast<qreal>(previewPixels.height()) / photo.height());
    auto preview = std::async(std::launch::async, [photo, scale] { return ImageUtil::scaleBitmap(photo, scale); });
    QByteArray jpeg = PictureCodec::encodeJpeg(photo, JPEG_QUALITY);
    return {std::move(jpeg), preview.get()};
}
