#pragma once

#include "platform/wiring/Signal.h"

#include <QString>

/// A photo chosen in a listing form.
struct PendingPhoto {
    /// Upright JPEG bytes.
    QByteArray image;
    /// Kept equal to what is typed into the photo's tile.
    QString caption;
    bool isCamera = false;
    /// Set once the portal has it, so that sending the form again does not send it twice.
    bool isUploaded = false;
    Signal<> uploaded;
};

namespace Constants {

/// The photos of the listing form that was opened last, in the order of their tiles.
inline std::vector<std::shared_ptr<PendingPhoto>>& cameraArray()
{
    static std::vector<std::shared_ptr<PendingPhoto>> photos;
    return photos;
}

} // namespace Constants
