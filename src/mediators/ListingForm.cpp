/*
 * Connects the rows of a listing form to the shared pickers and gathers the form's values for a
 * request. A tap on a row dispatches SHOW_DRUM with the row's button name; the answer event brings
 * that name back, and the matching row copies the choice from the filters model. Call attach
 * before body, since it sets the view that body and phones read.
 */
#include "mediators/ListingForm.h"

#include "customComponents/ChoiceRow.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/PhoneRows.h"
#include "events/PopUpEvent.h"
#include "models/FiltersModel.h"
#include "models/UserModel.h"
#include "models/constants/ValueTable.h"
#include "views/ListingFormView.h"

ListingForm::ListingForm(ListenerSet& visit, Screen screen, EventType<QString> answer)
    : place(visit, screen, TextConstants::AN_ERROR_OCCURED), visit_(visit), screen_(screen), answer_(answer)
{
}

void ListingForm::attach(ListingFormView& view)
{
    view_ = &view;
    // A reference, not a copy: the handlers keep references to the model's fields and must see
    // later changes to them.
    const FiltersModel& f = *filters_;
    addPicker(view.deal_type, "deal_typeButton", DrumType::DEAL_TYPE, f.filtersDealTypes, f.selectedFiltersDealTypes);
    addPicker(view.property_type, "property_typeButton", DrumType::PROPERTY, f.filtersPropertyTypes,
              f.selectedPropertyType);
    addPicker(view.currency, "currencyButton", DrumType::CURRENCY, f.currency, f.selectedCurrency);
    // Rooms and guests share one drum type, one list and one choice field. Only the button name
    // keeps them apart: an answer of "roomsButton" changes the rooms row and leaves the guests row
    // alone.
    addPicker(view.rooms, "roomsButton", DrumType::SORT, f.numberOfRoomsDataProvider, f.minNumberOfRooms);
    addPicker(view.guests_limit, "guests_limitButton", DrumType::SORT, f.numberOfRoomsDataProvider, f.minNumberOfRooms);

    // What another screen has chosen is not this listing's place.
    filters_->selectedRegionID = filters_->selectedCityID = QString();
    place.attach(*view.region, *view.citySelector);
    dispatcher_->listen(answer_, visit_, [this](const QString& button) {
        if (button == PlacePicker::REGION_BUTTON)
            place.regionAnswered();
        else if (button == PlacePicker::CITY_BUTTON)
            place.cityAnswered();
    });
}

// `rows` and `choice` are fields of the filters model, read when the picker opens and when it has answered.
void ListingForm::addPicker(ChoiceRow* row, const char* initializer, const char* drumType, const QStringList& rows,
                            const QString& choice)
{
    // The two forms do not have the same rows, so a missing one is skipped, with neither a tap
    // handler nor an answer listener.
    if (!row)
        return;
    // The row and the names are captured by value, the list by reference. Passing a temporary list
    // or choice here would leave the handlers with a dangling reference.
    visit_.onTap(row, [=, this, &rows] {
        // Looked up at each tap, so the picker opens on the value the row shows now, not the one
        // it had when attached.
        const int preselected = FiltersModel::getSelectedItemIndex(rows, row->value());
        dispatcher_->dispatch(PopUpEvent::SHOW_DRUM, {rows, drumType, screen_, initializer, preselected});
    });
    dispatcher_->listen(answer_, visit_, [=, &choice](const QString& button) {
        if (button == initializer)
            row->setValue(choice);
    });
}

// Deal type, region and city are not part of this body.
Record ListingForm::body() const
{
    const ListingFormView& view = *view_;
    const Record person = user_->userInformation();
    Record body = Record::object({
        {"addr_street", view.addr_street->text()},
        {"addr_house", view.addr_house->text()},
        {"contact_person", person["first_name"].text() + ' ' + person["last_name"].text()},
        {"description", view.description->text()},
        {"price", view.price->text()},
        {"phones", phones()},
    });
    // Rooms and guests go out as the rows show them, while property type and currency are
    // translated from the shown text to the API's value. A form without a guests row yields an
    // empty text, which the check below drops.
    for (const auto& [key, value] :
         {std::pair("rooms", view.rooms->value()),
          {"guests_limit", view.guests_limit ? view.guests_limit->value() : QString()},
          {"property_type", ValueTable::propertyTypes().valueOf(view.property_type->value())},
          {"currency", ValueTable::currencies().valueOf(view.currency->value())}}) {
        if (!value.isEmpty())
            body.set(key, value);
    }
    return body;
}

Record ListingForm::phones() const
{
    // A form without phone rows sends the numbers from the user's own account.
    if (!view_->phones)
        return user_->userInformation()["phones"];
    Record numbers = Record::list();
    for (const QString& text : view_->phones->texts()) {
        // Blank rows are skipped, so three rows with one filled in give a list of one number; if
        // all are blank, the list is empty.
        if (!text.isEmpty())
            numbers.append(PhoneRows::withCountryCode(text));
    }
    return numbers;
}
