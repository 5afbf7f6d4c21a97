#pragma once

#include "platform/device/PhotoSource.h"
#include "platform/display/NativeLayer.h"
#include "platform/wiring/Injector.h"

class PicturePool;

/// The frame of the camera and the camera roll: a dark screen with a title and a cancel button.
class PhotoDialog : public NativeDialog {
public:
    /// Puts a dialog over the application until it has answered or the owner ends.
    static void open(ListenerSet& owner, std::unique_ptr<PhotoDialog> dialog, PhotoSource::Done done);

    void cancel() override { finish({}); }

protected:
    explicit PhotoDialog(const PhotoSource::Texts& texts);

    /// Runs once the dialog is on the screen.
    virtual void start() = 0;
    void finish(const QByteArray& file);
    /// Finishes with the file's bytes, read on a picture thread: a photo of hundreds of megabytes would hold the
    /// screen for a while.
    void finishWithFileAt(const QString& path);
    /// The largest file that is taken for a photo.
    static constexpr qint64 MAX_FILE_BYTES = 256 << 20;

    /// The file's bytes; none if it cannot be read or is too large to be a photo. Safe on any thread.
    static QByteArray read(const QString& path);

    Inject<PicturePool> pool_;

    qreal barHeight() const { return std::round(height() / 10); }
    QRectF belowBar() const { return bounds().adjusted(0, barHeight(), 0, 0); }

private:
    std::shared_ptr<Binding> binding_;
    PhotoSource::Done done_;
};
