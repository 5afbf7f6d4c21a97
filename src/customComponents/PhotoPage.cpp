#include "customComponents/PhotoPage.h"

#include "TextConstants.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/Styles.h"

PhotoPage::PhotoPage() : Quad(Constants::WHITE) {}

void PhotoPage::showPhoto(const QImage& photo, const QString& captionPrompt)
{
    photo_ = photo.isNull() ? add<Image>(Constants::NO_IMAGE, Fit::Cover) : add<Bitmap>(photo);
    proportions_ = photo.isNull() ? photoArea().size() : photo.size();
    captionTextField = named(add<CustomTextInputField>(captionPrompt), "captionTextField");

    // White on a dark, half-transparent square, the cross shows on any photo.
    ButtonStyle style = Styles::iconButton(Constants::CLOSE_ICON, width() / 12, Constants::WHITE);
    style.skin = Constants::BUTTON;
    style.skinTint = withAlpha(Constants::BLACK, 0.5F);
    deleteButton = named(add<Button>(QString(), style), "deletePhotoButton");
    deleteButton->setAccessible(QAccessible::Button, TextConstants::DELETE());
    layOut();
}

QRectF PhotoPage::photoArea() const
{
    const Metrics m;
    return bounds().adjusted(0, 0, 0, -m.field.height() - m.margin / 4);
}

void PhotoPage::layOut()
{
    Quad::layOut();
    if (!photo_)
        return;
    const QRectF area = photoArea();
    photo_->setFrame(centredIn(area, proportions_.scaled(area.size(), Qt::KeepAspectRatio)));
    deleteButton->setFrame(centredIn(area, QSizeF(width(), width()) / 6));
    captionTextField->setY(height() - captionTextField->height());
}
