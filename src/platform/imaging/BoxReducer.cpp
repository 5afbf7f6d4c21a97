/*
 * Adds each pixel's premultiplied channels to the sums of the square it falls in, and divides by
 * the square's area at the end. Rows may come in whatever order, but each pixel must be added
 * exactly once before `result`, since the division counts on full squares. The factor must be at
 * least 1.
 */
#include "platform/imaging/BoxReducer.h"

namespace {

constexpr int CHANNELS = 4;

// Rounds up, so that a partial square at the edge keeps its own pixel: 10 pixels by a factor of 4
// make 3.
QSize reducedSize(QSize source, int factor)
{
    return {(source.width() + factor - 1) / factor, (source.height() + factor - 1) / factor};
}

} // namespace

// `sums_` is sized from `size_`, which therefore has to stay declared before it.
BoxReducer::BoxReducer(QSize source, int factor)
    : source_(source), size_(reducedSize(source, factor)), factor_(factor),
      sums_(std::size_t(size_.width()) * size_.height() * CHANNELS)
{
}

qint64 BoxReducer::bytesFor(QSize source, int factor)
{
    const QSize size = reducedSize(source, factor);
    return qint64(size.width()) * size.height() * (CHANNELS * sizeof(quint32) + sizeof(QRgb));
}

int BoxReducer::factorFor(QSize source, QSize atLeast)
{
    if (atLeast.isEmpty())
        return 1;
    // The tighter axis decides: 4000x3000 for at least 1000x500 gives min(4, 6) = 4, hence
    // 1000x750. A source smaller than asked gives 0, which the clamp raises to 1.
    const int factor = std::min(source.width() / atLeast.width(), source.height() / atLeast.height());
    return std::clamp(factor, 1, MAX_FACTOR);
}

void BoxReducer::add(const QRgb* pixels, int y, int left, int step, int count)
{
    quint32* row = sums_.data() + std::size_t(y / factor_) * size_.width() * CHANNELS;
    for (int i = 0, x = left; i < count; ++i, x += step) {
        // Premultiplying weights each colour by its alpha, so transparent pixels don't tint the
        // average.
        const QRgb pixel = qPremultiply(pixels[i]);
        isOpaque_ = isOpaque_ && qAlpha(pixel) == 255;
        quint32* sum = row + std::size_t(x / factor_) * CHANNELS;
        sum[0] += qAlpha(pixel);
        sum[1] += qRed(pixel);
        sum[2] += qGreen(pixel);
        sum[3] += qBlue(pixel);
    }
}

void BoxReducer::addAll(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        // A view of the one row, so that no more than a row is converted at once.
        QImage row(picture.constScanLine(y), picture.width(), 1, picture.bytesPerLine(), picture.format());
        // The wrapped row has no colour table of its own, and indexed formats need one to convert.
        row.setColorTable(picture.colorTable());
        const QImage pixels = row.convertToFormat(QImage::Format_ARGB32);
        add(reinterpret_cast<const QRgb*>(pixels.constBits()), y, 0, 1, pixels.width());
    }
}

QImage BoxReducer::result() const
{
    QImage reduced(size_, isOpaque_ ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (reduced.isNull())
        return reduced;
    for (int y = 0; y < size_.height(); ++y) {
        const int down = std::min(factor_, source_.height() - y * factor_);
        const quint32* sums = sums_.data() + std::size_t(y) * size_.width() * CHANNELS;
        auto* line = reinterpret_cast<QRgb*>(reduced.scanLine(y));
        for (int x = 0; x < size_.width(); ++x, sums += CHANNELS) {
            // Squares at the right and bottom edges cover less: with width 10 and factor 4, the
            // third is 2 wide.
            const quint32 area = quint32(down) * std::min(factor_, source_.width() - x * factor_);
            // Adding half the area rounds to nearest. At the largest factor a sum reaches 4096 *
            // 4096 * 255 = 4,278,190,080, and that half still fits in 32 bits.
            const auto mean = [&](int channel) { return int((sums[channel] + area / 2) / area); };
            line[x] = qRgba(mean(1), mean(2), mean(3), isOpaque_ ? 255 : mean(0));
        }
    }
    return reduced;
}
