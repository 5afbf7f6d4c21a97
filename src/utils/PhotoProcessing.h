#pragma once

#include <QImage>

/// What is kept of a photo that the user has chosen; the full-size bitmap is not.
struct ProcessedPhoto {
    QByteArray jpeg;
    QImage preview;

    bool isNull() const { return jpeg.isEmpty(); }
};

/// Puts a picture file upright and trims it, for the portal at full size and for the form within `previewPixels`.
/// Null for a file that is no whole picture. Slow, and safe on any thread.
ProcessedPhoto processPhoto(const QByteArray& file, QSize previewPixels);
