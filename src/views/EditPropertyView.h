#pragma once

#include "platform/storage/Record.h"
#include "views/ListingFormView.h"

/// The form of one of the user's listings, filled with its values.
class EditPropertyView : public ListingFormView {
public:
    /// The listing's property record.
    Record data;
    Button* deleteButton = nullptr;
    Button* applyButton = nullptr;

private:
    void postConstruct() override;
    void showValues();
};
