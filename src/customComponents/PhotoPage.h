#pragma once

#include "platform/display/Quad.h"

class Bitmap;
class Button;
class CustomTextInputField;

/// One page of a listing form's picture strip: a photo with a delete button over it and its caption below. The page
/// itself is only a frame; what it shows is made while the strip has it in or beside its view, and dropped, photo and
/// all, once it has left, so that a strip of any number of photos holds only a few of them.
class PhotoPage : public Quad {
public:
    /// Gets the picture to show, or a null one for the stand-in picture.
    using Shown = std::function<void(const QImage& photo)>;

    explicit PhotoPage(QString captionPrompt = {});

    void setNear(bool near);
    bool isNear() const { return isNear_; }
    /// The room that a page of this size has for its photo.
    QRectF photoArea() const;

    // Null while the page shows no photo.
    CustomTextInputField* captionTextField = nullptr;
    Button* deleteButton = nullptr;

    /// A photo has come into the page.
    Signal<const QImage&> photoShown;

protected:
    /// Asks for the picture on behalf of `owner`, which ends when the page leaves the view. A page that has no
    /// picture yet leaves `shown` uncalled and calls `fetchAgain` once it has one.
    virtual void fetch(ListenerSet& owner, Shown shown) = 0;
    /// Wires the caption and the delete button, for as long as `owner` lasts.
    virtual void decorate(ListenerSet& /*owner*/) {}
    void fetchAgain();
    void layOut() override;

private:
    void show();
    void showPhoto(const QImage& photo);
    void drop();

    QString captionPrompt_;
    bool isNear_ = false;
    ListenerSet nearby_{&listeners};
    /// All that the page shows.
    Sprite* shown_ = nullptr;
    Bitmap* photo_ = nullptr;
    QSizeF proportions_;
};
