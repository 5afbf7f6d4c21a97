#include "customComponents/ListingPhoto.h"

#include "Constants.h"
#include "customComponents/BusyIndicator.h"
#include "customComponents/Shade.h"
#include "flows/PhotoLoader.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

ListingPhoto::ListingPhoto(const Record& listing, QSizeF size, bool shaded)
{
    setFrame({{}, size});
    place<Quad>(bounds(), Constants::LIGHT_GREY_MENU_BG);
    const QString url = listing["images"].at(0)["url"].text();
    if (url.isEmpty()) {
        show({}, shaded);
        return;
    }
    spinner_ = add<BusyIndicator>(bounds().center());
    spinner_->setOpacity(0.8);
    photos_->loadFilling(listeners, url, this->size(), [this, shaded](const QImage& photo) {
        // The spinner goes here and not in `show`, which also runs for a listing without an
        // address, while `spinner_` is still null.
        spinner_->dispose();
        show(photo, shaded);
    });
}

void ListingPhoto::show(const QImage& photo, bool shaded)
{
    auto* imageSprite = add<Sprite>();
    if (photo.isNull()) {
        named(imageSprite->place<Image>(bounds(), Constants::NO_IMAGE, Fit::Cover), "noImage");
    } else {
        named(imageSprite->place<Bitmap>(bounds(), photo), "photo");
        if (shaded)
            imageSprite->place<Shade>(bounds());
    }
    imageSprite->setOpacity(0);
    imageSprite->fadeTo(1, FADE_DURATION);
}
