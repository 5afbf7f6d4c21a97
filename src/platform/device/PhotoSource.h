#pragma once

#include "platform/wiring/ListenerSet.h"

#include <QString>

/// Something on the device from which the user can get one picture file.
class PhotoSource {
public:
    /// Gets no bytes when the user cancels, something fails, or the device cannot do it.
    using Done = std::function<void(const QByteArray& file)>;

    /// The dialog's texts, in the language of the moment.
    struct Texts {
        QString title;
        QString cancel;
        /// Shown when there is nothing to choose from.
        QString empty;
    };

    virtual ~PhotoSource() = default;

    /// Answers once, and never from within this call. The dialog closes when the owner ends.
    virtual void request(ListenerSet& owner, const Texts& texts, Done done) = 0;
};

/// A viewfinder with a shutter. The multimedia library is loaded when it first opens.
class Camera : public PhotoSource {
public:
    void request(ListenerSet& owner, const Texts& texts, Done done) override;
};

/// A grid of the pictures in a folder and its subfolders, newest first.
class CameraRoll : public PhotoSource {
public:
    CameraRoll() = default;
    explicit CameraRoll(QString folder) : folder_(std::move(folder)) {}

    void request(ListenerSet& owner, const Texts& texts, Done done) override;

private:
    /// Empty for the user's pictures folder.
    QString folder_;
};
