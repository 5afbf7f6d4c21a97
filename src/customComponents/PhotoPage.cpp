/*
 * Switches the page between empty and shown as `setNear` tells it. `show` puts up a spinner and
 * calls `fetch`; the answer goes to `showPhoto`, which makes the photo, caption and button and has
 * `decorate` wire them. `drop` takes it all down again, together with the listeners in `nearby_`.
 */
#include "customComponents/PhotoPage.h"

#include "TextConstants.h"
#include "customComponents/BusyIndicator.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/Styles.h"
#include "platform/controls/Button.h"
#include "platform/display/Bitmap.h"

PhotoPage::PhotoPage(QString captionPrompt) : Quad(Constants::WHITE), captionPrompt_(std::move(captionPrompt)) {}

void PhotoPage::setNear(bool near)
{
    // A second `show` without a `drop` would put new content over the old and lose the pointer to
    // it.
    if (near == isNear_)
        return;
    isNear_ = near;
    near ? show() : drop();
}

void PhotoPage::fetchAgain()
{
    // Out of view there is nothing to replace; the next `setNear(true)` fetches anyway.
    if (!isNear_)
        return;
    drop();
    show();
}

void PhotoPage::show()
{
    shown_ = place<Sprite>(bounds());
    auto* spinner = shown_->add<BusyIndicator>(photoArea().center());
    fetch(nearby_, [this, spinner](const QImage& photo) {
        spinner->dispose();
        showPhoto(photo);
    });
}

void PhotoPage::drop()
{
    // The listeners go before the sprites, since the callback given to `fetch` holds a bare
    // pointer to the spinner.
    nearby_.clear();
    if (shown_)
        std::exchange(shown_, nullptr)->dispose();
    photo_ = nullptr;
    captionTextField = nullptr;
    deleteButton = nullptr;
}

void PhotoPage::showPhoto(const QImage& photo)
{
    photo_ = photo.isNull() ? shown_->add<Image>(Constants::NO_IMAGE, Fit::Cover) : shown_->add<Bitmap>(photo);
    proportions_ = photo.isNull() ? photoArea().size() : photo.size();
    captionTextField = named(shown_->add<CustomTextInputField>(captionPrompt_), "captionTextField");

    // White on a dark, half-transparent square, the cross shows on any photo.
    ButtonStyle style = Styles::iconButton(Constants::CLOSE_ICON, width() / 12, Constants::WHITE);
    style.skin = Constants::BUTTON;
    style.skinTint = withAlpha(Constants::BLACK, 0.5F);
    deleteButton = named(shown_->add<Button>(QString(), style), "deletePhotoButton");
    deleteButton->setAccessible(QAccessible::Button, TextConstants::DELETE());
    // The new parts have no frames until now. Whoever listens to `photoShown` finds them placed
    // and wired, and may resize the page.
    layOut();
    decorate(nearby_);
    photoShown.fire(photo);
}

QRectF PhotoPage::photoArea() const
{
    const Metrics m;
    return bounds().adjusted(0, 0, 0, -m.field.height() - m.margin / 4);
}

void PhotoPage::layOut()
{
    Quad::layOut();
    if (shown_)
        shown_->setFrame(bounds());
    // While the photo is still being fetched, the button and the caption do not exist either.
    if (!photo_)
        return;
    const QRectF area = photoArea();
    // In an area of 300 by 360, a photo of 800 by 400 becomes 300 by 150, with 105 free above and
    // below.
    photo_->setFrame(centredIn(area, proportions_.scaled(area.size(), Qt::KeepAspectRatio)));
    deleteButton->setFrame(centredIn(area, QSizeF(width(), width()) / 6));
    captionTextField->setY(height() - captionTextField->height());
}
