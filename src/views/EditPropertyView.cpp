/*
 * Builds the listing form and fills it from the record that ResultsModel holds as the current
 * result. That record must be set before postConstruct runs, since its deal type decides the order
 * of the price and phone rows and whether a guests row is added. Values are shown last, when the
 * rows they go into exist.
 */
#include "views/EditPropertyView.h"

#include "customComponents/ChoiceRow.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/PictureStrip.h"
#include "models/FiltersModel.h"
#include "models/ResultsModel.h"
#include "models/constants/ValueTable.h"
#include "utils/CloneObjectsUtil.h"

using namespace TextConstants;

void EditPropertyView::postConstruct()
{
    data = Inject<ResultsModel>()->currentResultObject;
    QStringList numbers;
    for (const Record& phone : data["phones"])
        numbers.append(phone.text());

    beginForm();
    addCommonRows({});
    if (data["deal_type"].text() == Constants::DATABASE_FOR_HOLIDAY) {
        addPrice();
        addPhones(numbers, PHONE_12());
        guests_limit = addChoice("guests_limit", ADD_GUESTS_LIMIT());
    } else {
        addPhones(numbers, PHONE_12());
        addPrice();
    }
    addPhotos(0.02 * height());
    deleteButton = addFooterButton("deleteButton", DELETE(), 0, 2);
    applyButton = addFooterButton("applyButton", APPLY(), 1, 2);
    showValues();
}

void EditPropertyView::showValues()
{
    // The record holds codes, so the tables and, for the region, FiltersModel supply the label to
    // show; a null region or city is left unset.
    property_type->setValue(ValueTable::propertyTypes().labelOf(data["property_type"].text()));
    currency->setValue(ValueTable::currencies().labelOf(data["currency"].text()));
    if (!data["region"].isNull())
        region->setValue(Inject<FiltersModel>()->province(data["region"].text())["name"].text());
    if (!data["addr_city"].isNull())
        citySelector->setValue(data["addr_city"].text());

    // The object name doubles as the record's key, so a row must be named like its member.
    // guests_limit is added here for holiday deals only, hence the null check.
    for (ChoiceRow* row : {rooms, guests_limit}) {
        if (row)
            row->setValue(data[row->objectName().toStdString()].text());
    }
    for (CustomTextInputField* field : {addr_street, addr_house, description, price})
        field->setText(data[field->objectName().toStdString()].text());

    // A copy of the list, since deleting a photo takes it out of the record while later ones are still loading.
    pictureContainer->showExisting(CloneObjectsUtil::cloneObject(data["images"]));
}
