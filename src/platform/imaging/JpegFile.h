#pragma once

#include <QByteArray>
#include <QSize>

/// Walks a JPEG file's markers, as most readers of metadata do, each taken to be followed by its length: for the EXIF
/// orientation, which says how to turn the picture and nothing of how to decode it, and for what the decoder must find
/// in the same place. Any bytes are safe to give.
namespace JpegFile {

/// Where the walk finds the first frame and the first scan.
struct Layout {
    /// Empty where there is none before the first scan.
    QSize frame;
    /// The offset of the first scan's marker; -1 for none.
    qsizetype scan = -1;

    bool operator==(const Layout&) const = default;
};
Layout layout(const QByteArray& file);

/// The EXIF orientation, the main picture's before the thumbnail's; 0 where there is none or it cannot be read.
int orientation(const QByteArray& file);

} // namespace JpegFile
