#pragma once

#include "events/FilterValuesChange.h"
#include "flows/ListingSender.h"
#include "mediators/ListingForm.h"
#include "mediators/ScreenMediator.h"
#include "views/AddPropertyView.h"

struct ResultsModel;

/// Checks the form of a new listing and publishes it with its photos.
class AddPropertyMediator : public ScreenMediator<AddPropertyView> {
private:
    void viewAdded(AddPropertyView& view) override;
    void completeButtonEventHandler(const AddPropertyView& view);
    /// What is wrong with the form; empty if nothing is.
    QString complaint(const AddPropertyView& view) const;
    void addPropertyCompleteHandler(const Record& listing);
    void published(const Record& listing);

    Inject<FiltersModel> filters_;
    Inject<UserModel> user_;
    Inject<ResultsModel> results_;
    ListingForm form_{listeners, Screen::AddPropertyView, FilterValuesChange::ADD_PROPERTY_VALUE_CHANGE};
    ListingSender sender_;
    /// The listing that this visit has made already, if its photos failed; sending again updates it.
    Record created_;
    ListenerSet sending_{&listeners};
};
