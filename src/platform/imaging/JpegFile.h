#pragma once

#include <QByteArray>

/// Reads a JPEG file's EXIF orientation, which says how to turn the picture and nothing of how to decode it. Any bytes
/// are safe to give.
namespace JpegFile {

/// The EXIF orientation, the main picture's before the thumbnail's; 0 where there is none or it cannot be read.
int orientation(const QByteArray& file);

} // namespace JpegFile
