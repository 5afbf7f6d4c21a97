#pragma once

#include "views/ListingFormView.h"

/// The empty form of a new listing.
class AddPropertyView : public ListingFormView {
public:
    Button* completeButton = nullptr;

private:
    void postConstruct() override;
};
