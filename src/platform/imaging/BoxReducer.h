#pragma once

#include <QImage>

#include <vector>

/// Shrinks a picture by a whole factor as its pixels arrive, in rows or in the sparse rows of an interlaced pass, so
/// that the whole picture is never held: each square of `factor` pixels becomes their average.
class BoxReducer {
public:
    /// Beyond this, the sums of a square could overflow.
    static constexpr int MAX_FACTOR = 4096;

    BoxReducer(QSize source, int factor);

    /// What a reducer holds with its result, for a picture of that size.
    static qint64 bytesFor(QSize source, int factor);
    /// The whole factor that leaves the picture no smaller than `atLeast`; 1 where none does.
    static int factorFor(QSize source, QSize atLeast);

    /// `count` pixels of row `y`, in ARGB32, at `left`, `left + step` and so on.
    void add(const QRgb* pixels, int y, int left, int step, int count);
    /// Every row of the picture, of any format.
    void addAll(const QImage& picture);
    /// Opaque pixels in RGB32; premultiplied ARGB32 where any was not.
    QImage result() const;

private:
    QSize source_;
    QSize size_;
    int factor_;
    /// Premultiplied alpha, red, green and blue of each square.
    std::vector<quint32> sums_;
    bool isOpaque_ = true;
};
