#pragma once

#include "events/FilterValuesChange.h"
#include "flows/RegionLookup.h"
#include "mediators/ListingForm.h"
#include "mediators/ScreenMediator.h"
#include "views/EditPropertyView.h"

class PhotoPage;

/// Fills the place rows of the edit form, asks before the listing is updated or deleted, and deletes its photos.
class EditPropertyMediator : public ScreenMediator<EditPropertyView> {
private:
    void viewAdded(EditPropertyView& view) override;
    void checkRegion(EditPropertyView& view);
    void showRegion(EditPropertyView& view, const Record& region, const QString& provinceId);
    void applyChanges(const EditPropertyView& view);
    void deletePhotoConfirmation(const Record& image, PhotoPage& page);
    void deletePhoto(const Record& image, PhotoPage& page);

    Inject<FiltersModel> filters_;
    ListingForm form_{listeners, Screen::EditPropertyView, FilterValuesChange::EDIT_PROPERTY_VALUE_CHANGE};
    RegionLookup lookup_;
    ListenerSet lookingUp_{&listeners};
    ListenerSet photoQuestion_{&listeners};
};
