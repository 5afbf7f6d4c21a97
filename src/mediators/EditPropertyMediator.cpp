/*
 * Runs the form that changes an existing listing. On entry the listing's region is looked up, and
 * the answer fills the place rows and the filters model. Applying and deleting send nothing from
 * here: they raise a confirmation popup, which for changes carries the finished request body.
 * Deleting a photo is different, as the confirmation comes back as an event and the request is
 * sent here.
 */
#include "mediators/EditPropertyMediator.h"

#include "customComponents/ChoiceRow.h"
#include "customComponents/PhoneRows.h"
#include "customComponents/PictureStrip.h"
#include "models/FiltersModel.h"

namespace Type = C_PopupMessageType;

void EditPropertyMediator::viewAdded(EditPropertyView& view)
{
    // The Back key can lead here after a sign-out, when there is no listing any more.
    if (view.data.isNull()) {
        navigator->open(Screen::HomeView);
        return;
    }
    announce("EditPropertyPage", TextConstants::EDIT_PROPERTY());
    form_.attach(view);

    listeners.onTap(view.applyButton, [this, &view] { applyChanges(view); });
    listeners.onTap(view.deleteButton, [this] {
        popups->show({TextConstants::ARE_YOU_SURE_TO_DELETE(), Type::CONFIRMATION},
                     PopUpEvent::CONFIRM_DELETING_PROPERTY);
    });
    view.pictureContainer->deleteTapped.listen(
        listeners, [this](const Record& image, PhotoPage& page) { deletePhotoConfirmation(image, page); });

    // Also after an answer that could not place the address: the listing may still have a region.
    if (!view.data["region"].isNull())
        checkRegion(view);
}

void EditPropertyMediator::checkRegion(EditPropertyView& view)
{
    popups->loading(lookingUp_, TextConstants::LOADING());
    lookup_.start(
        lookingUp_, view.data["region"].integer(),
        [this, &view](const Record& region, const QString& provinceId) { showRegion(view, region, provinceId); },
        [this] { popups->failure(); });
}

void EditPropertyMediator::showRegion(EditPropertyView& view, const Record& region, const QString& provinceId)
{
    lookingUp_.clear();
    const QString kind = region["kind"].text();
    // The id is stored whatever the kind of region, under the name of a city.
    filters_->selectedCityID = region["id"].text();
    filters_->selectedCityName = region["name"].text();
    // A province leaves the city row alone. While that row shows SELECT(), applyChanges() sends no
    // region, even though selectedCityID is set.
    if (kind == "locality")
        view.citySelector->setValue(filters_->selectedCityName);
    else if (kind == "province")
        view.region->setValue(region["name"].text());

    // If the model does not know the province, its region and city list stay as they are.
    const Record province = filters_->province(provinceId);
    if (province.isNull())
        return;
    filters_->selectedRegionID = provinceId;
    filters_->selectedRegionName = province["name"].text();
    view.region->setValue(filters_->selectedRegionName);
    // Comes last, since the cities to load are those of the region id written above.
    form_.place.getCityList();
}

void EditPropertyMediator::applyChanges(const EditPropertyView& view)
{
    // Every number must be complete, and a form without phone rows passes.
    if (view.phones && !std::ranges::all_of(view.phones->texts(), PhoneRows::isComplete)) {
        popups->info(TextConstants::PHONE_12());
        return;
    }
    Record body = form_.body();
    // The deal type goes back just as the listing had it.
    if (view.data.has("deal_type"))
        body.set("deal_type", view.data["deal_type"]);
    // The id alone is not enough: the picker leaves the old one in place when a row falls back to
    // SELECT().
    if (view.citySelector->value() != TextConstants::SELECT() && !filters_->selectedCityID.isEmpty())
        body.set("region", filters_->selectedCityID);
    popups->show(
        {.popupMessage = TextConstants::ARE_YOU_SURE_TO_EDIT(), .popupType = Type::CONFIRMATION_EDIT, .payload = body},
        PopUpEvent::CONFIRM_CHANGING_PROPERTY);
}

void EditPropertyMediator::deletePhotoConfirmation(const Record& image, PhotoPage& page)
{
    // A question that was cancelled still has its listener. Without this, asking about photo A,
    // cancelling and then confirming for photo B would delete both.
    photoQuestion_.clear();
    dispatcher->listen(PopUpEvent::CONFIRM_DELETING_PHOTO, photoQuestion_,
                       [this, image, &page] { deletePhoto(image, page); });
    // The listener above holds the page by reference, so it must go when the page does.
    page.disposed.listen(photoQuestion_, [this] { photoQuestion_.clear(); });
    popups->show({TextConstants::ARE_YOU_SURE_TO_DELETE_PHOTO(), Type::CONFIRMATION_DELETE_PHOTO});
}

void EditPropertyMediator::deletePhoto(const Record& image, PhotoPage& page)
{
    const qint64 id = image["id"].integer();
    const auto deleted = [this, id, &page](const Record&) {
        popups->info(TextConstants::PHOTO_WAS_DELETED());
        if (Record images = currentView()->data["images"]; images.isList())
            std::erase_if(images.editItems(), [id](const Record& other) { return other["id"].integer() == id; });
        // Comes last, because this handler itself hangs on the page's listeners.
        page.dispose();
    };
    popups->loading(page.listeners, TextConstants::DELETING());
    // The deletion travels as a POST that names the wanted method in a form field. Bound to the
    // page's listeners, the answer cannot reach a page that is gone.
    portal->post(Constants::PROPERTY_IMAGES_URL + QString::number(id) + '/')
        .withToken()
        .withForm({{"_method", "DELETE"}})
        .send(page.listeners, deleted, [this] { popups->info(TextConstants::DELETING_FAILED()); });
}
