#pragma once

#include "platform/display/Quad.h"

class Bitmap;
class Button;
class CustomTextInputField;

/// One page of a listing form's picture strip: a photo with a delete button over it and its caption below.
class PhotoPage : public Quad {
public:
    PhotoPage();

    /// A null photo shows the stand-in picture.
    void showPhoto(const QImage& photo, const QString& captionPrompt);
    /// The room that a page of this size has for its photo.
    QRectF photoArea() const;

    // Null until a photo is shown.
    CustomTextInputField* captionTextField = nullptr;
    Button* deleteButton = nullptr;

protected:
    void layOut() override;

private:
    Bitmap* photo_ = nullptr;
    QSizeF proportions_;
};
