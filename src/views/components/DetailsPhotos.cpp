/*
 * Shows a listing's photos as a strip at the top of the page and, after a tap, as a gallery over
 * the whole page. There is one strip, which is moved between the two places. A non-null gallery_
 * means that the gallery is open. A tap to close does not call closeGallery itself but sends
 * HIDE_GALLERY_POPUP, which this class also listens for, so other senders of that event close the
 * gallery by the same path.
 */
#include "views/components/DetailsPhotos.h"

#include "customComponents/BusyIndicator.h"
#include "customComponents/ListingMarks.h"
#include "customComponents/Shade.h"
#include "customComponents/Styles.h"
#include "events/PopUpEvent.h"
#include "platform/device/Analytics.h"
#include "views/components/PhotoStrip.h"

namespace {

constexpr Duration FADE_OUT = 200ms;
constexpr Duration GALLERY_FADE_IN = 300ms;
constexpr Duration STRIP_FADE_IN = 500ms;

} // namespace

// The strip is built from listing_, since the parameter has been moved from; listing_ therefore
// has to be declared before photosContainer_.
DetailsPhotos::DetailsPhotos(Record listing, Sprite& page)
    : Quad(Constants::LIGHT_GREY_MENU_BG), listing_(std::move(listing)), page_(page),
      photosContainer_(named(add<PhotoStrip>(listing_["images"], Metrics().width), "photosContainer")),
      overlays_(add<Sprite>())
{
    const Metrics m;
    setFrame({0, 0, m.width, m.belowHeader.height() / 3});
    // The overlays lie over the strip, and taps have to pass through them to reach it.
    overlays_->setTouchable(false);
    photosContainer_->setFrame(bounds());
    photosContainer_->setAccessible(QAccessible::Button, TextConstants::GALLERY());
    photosContainer_->firstPhotoShown.listen(listeners, [this] { showOverlays(); });

    listeners.onTap(photosContainer_, [this] { toggleGallery(); });
    dispatcher_->listen(PopUpEvent::HIDE_GALLERY_POPUP, listeners, [this] { closeGallery(); });
    // The Back key would otherwise spend a press on a gallery that went with its page.
    disposed.listen(listeners, [this] {
        // Clearing gallery_ before the event goes out makes this object's own closeGallery return
        // at once, so it does not move the strip while the page is being disposed.
        if (std::exchange(gallery_, nullptr))
            dispatcher_->dispatch(PopUpEvent::HIDE_GALLERY_POPUP);
    });
}

// The indicator stays until the strip reports its first photo, when showOverlays replaces it.
void DetailsPhotos::addImage()
{
    overlays_->add<BusyIndicator>(bounds().center());
    photosContainer_->load();
}

void DetailsPhotos::destroyImages()
{
    photosContainer_->unload();
    overlays_->disposeChildren();
}

void DetailsPhotos::showOverlays()
{
    const Metrics m;
    const int photos = photosContainer_->photoCount();
    const qreal bandHeight = 0.065 * m.height;
    // On a screen 700 wide, up to 9 photos give a band of 100, and from 10 on it is 130, to fit
    // the second digit.
    const QRectF band(0, height() - bandHeight, (photos > 9 ? 1.3 : 1) * m.width / 7, bandHeight);
    // Removes the busy indicator and any earlier band, so a repeated call does not pile them up.
    overlays_->disposeChildren();
    if (photos > 0) {
        overlays_->place<Shade>(bounds());
        countBand_ = named(overlays_->place<Quad>(band, withAlpha(Constants::BLACK, 0.85F)), "countBand");
        // The count is the listing's, known before any other photo is fetched.
        showCount();
    }
    // Placed even when there are no photos, as the marks belong to the listing.
    overlays_->place<ListingMarks>({0, band.top(), m.width - m.margin, bandHeight}, listing_, Constants::WHITE,
                                   0.05 * m.width);
}

void DetailsPhotos::showCount()
{
    const qreal icon = std::round(0.04 * width());
    // On a view 700 wide with a band of 100, the icon is 28 wide from 47 to 75, and the number
    // ends at 40, just left of it.
    const QRectF camera(0.75 * countBand_->width() - icon, (countBand_->height() - icon) / 2, icon, icon);
    const TextStyle style = Styles::text(Constants::WHITE).aligned(Qt::AlignRight | Qt::AlignVCenter);
    countBand_->place<Image>(camera, Constants::CAMERA_ICON);
    named(countBand_->place<Label>({0, 0, camera.left() - icon / 4, countBand_->height()},
                                   QString::number(photosContainer_->photoCount()), style),
          "photosCount");
}

void DetailsPhotos::toggleGallery()
{
    if (gallery_)
        gallery_->fadeTo(0, FADE_OUT, [this] { dispatcher_->dispatch(PopUpEvent::HIDE_GALLERY_POPUP); });
    else
        photosContainer_->fadeTo(0, FADE_OUT, [this] { openGallery(); });
}

void DetailsPhotos::openGallery()
{
    const Metrics m;
    overlays_->setVisible(false);
    gallery_ = named(page_.place<Quad>(page_.bounds(), withAlpha(Constants::BLACK, 0.95F)), "gallery");
    gallery_->setOpacity(0);
    gallery_->fadeTo(1, GALLERY_FADE_IN);
    // toggleGallery has faded the strip to zero by now, so its own opacity is restored and the
    // fade of gallery_ brings it in.
    photosContainer_->moveTo(gallery_);
    photosContainer_->setFrame(gallery_->bounds());
    photosContainer_->setOpacity(1);

    const QRectF line(m.margin, gallery_->height() - m.margin / 2 - m.font, m.inner, m.font);
    auto* caption = gallery_->place<Label>(line, photosContainer_->caption(), Styles::text(Constants::WHITE));
    // The listener is held by the caption, so it goes with the gallery while the strip lives on.
    photosContainer_->scrolled.listen(named(caption, "captionText")->listeners, [this, caption] {
        if (caption->text() != photosContainer_->caption())
            caption->setText(photosContainer_->caption());
    });

    dispatcher_->dispatch(PopUpEvent::SHOW_GALLERY_POPUP);
    analytics_->logPage("GalleryPage");
    galleryToggled.fire(true);
}

void DetailsPhotos::closeGallery()
{
    // The event reaches every listening object, and one without an open gallery has nothing to
    // undo.
    if (!gallery_)
        return;
    // The strip has to leave the gallery before the gallery is disposed, and goes back beneath the
    // overlays.
    photosContainer_->moveTo(this);
    photosContainer_->stackBefore(overlays_);
    photosContainer_->setFrame(bounds());
    // After a tap the gallery has already faded to 0, so the strip fades in from there. Closed by
    // another sender while fully shown, it starts at 1 and does not blink.
    photosContainer_->setOpacity(gallery_->opacity());
    photosContainer_->fadeTo(1, STRIP_FADE_IN);
    std::exchange(gallery_, nullptr)->dispose();
    overlays_->setVisible(true);
    galleryToggled.fire(false);
}
