/*
 * Builds the form for a new listing from inherited helpers, called in sequence from beginForm to a
 * single footer button.
 */
#include "views/AddPropertyView.h"

#include "TextConstants.h"

void AddPropertyView::postConstruct()
{
    beginForm();
    deal_type = addChoice("deal_typeButton", TextConstants::SAVED_SEARCHES_DEAL_TYPE());
    addCommonRows(":");
    addPrice();
    addPhones({}, TextConstants::PHONE());
    addPhotos(0.05 * height());
    completeButton = addFooterButton("completeButton", TextConstants::ADD_PROPERTY(), 0, 1);
}
