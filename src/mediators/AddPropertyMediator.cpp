/*
 * Publishes a new listing from its form. A tap on the button checks the fields, builds the request
 * body and hands it to the sender, whose handlers report the stored listing, the finished work or
 * a failure. The stored listing is kept in created_, which decides whether the next send creates
 * or updates. When the work is done, the user is led on to the edit form if the address could not
 * be placed, and to the profile otherwise.
 */
#include "mediators/AddPropertyMediator.h"

#include "customComponents/ChoiceRow.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/PhoneRows.h"
#include "models/FiltersModel.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "models/constants/ValueTable.h"

void AddPropertyMediator::viewAdded(AddPropertyView& view)
{
    // The Back key can lead here after a sign-out.
    if (!user_->isLoggedIn()) {
        navigator->open(Screen::LogInView, TextConstants::LOG_IN());
        return;
    }
    announce("AddPropertyPage", TextConstants::ADD_PROPERTY());
    // Without this, a listing kept from an earlier visit would be overwritten with the new form's
    // contents.
    created_ = {};
    form_.attach(view);
    listeners.onTap(view.completeButton, [this, &view] { completeButtonEventHandler(view); });
}

void AddPropertyMediator::completeButtonEventHandler(const AddPropertyView& view)
{
    // created_ stays null until the first answer, so a second tap during sending would create the
    // listing twice.
    if (sending_.isActive())
        return;
    if (const QString text = complaint(view); !text.isEmpty()) {
        popups->info(text);
        return;
    }

    Record body = form_.body();
    body.set("deal_type", ValueTable::dealTypes().valueOf(view.deal_type->value()));
    const ListingSender::Handlers handlers{
        .onStored = [this](const Record& listing) { addPropertyCompleteHandler(listing); },
        .onDone = [this](const Record& listing) { published(listing); },
        .onFailure = [this] { popups->failure(); }};
    popups->loading(sending_, TextConstants::UPLOADING());
    // Creating names the city by its text, updating names the region by its id.
    if (created_.isNull()) {
        body.set("addr_city", filters_->selectedCityName);
        sender_.create(sending_, body, handlers);
    } else {
        body.set("region", filters_->selectedCityID);
        sender_.update(sending_, created_, body, handlers);
    }
}

QString AddPropertyMediator::complaint(const AddPropertyView& view) const
{
    // A row that still shows the text of SELECT() counts as unfilled.
    const auto isUnchosen = [](const ChoiceRow* row) { return row->value() == TextConstants::SELECT(); };
    const auto isEmpty = [](const CustomTextInputField* field) { return field->text().isEmpty(); };
    const std::array rows{view.deal_type, view.property_type, view.citySelector, view.rooms, view.currency};
    const std::array fields{view.addr_street, view.addr_house, view.description, view.price};
    if (std::ranges::any_of(rows, isUnchosen) || std::ranges::any_of(fields, isEmpty) ||
        filters_->selectedCityID.isEmpty())
        return TextConstants::FILL_ALL_FIELDS();
    if (view.phones && !PhoneRows::isComplete(view.phones->texts().first()))
        return TextConstants::PHONE_12();
    return {};
}

void AddPropertyMediator::addPropertyCompleteHandler(const Record& listing)
{
    created_ = listing;
    // An update after failed photos reports the same id again, which must not enter the list
    // twice.
    if (const qint64 id = listing["id"].integer(); !user_->isOwned(id)) {
        user_->ownedProperties().append(id);
        user_->setOwnedProperties(user_->ownedProperties());
    }
}

void AddPropertyMediator::published(const Record& listing)
{
    if (ListingSender::isUnplaced(listing)) {
        // The listing and the cleared filters are in place before the edit form opens, so the
        // choices made here do not carry over into it.
        results_->currentResultObject = listing;
        filters_->resetValues();
        popups->info(TextConstants::REGION_ERROR(), PopUpEvent::CONFIRM_CHANGING_PROPERTY);
        navigator->open(Screen::EditPropertyView);
    } else {
        popups->hide();
        popups->info(TextConstants::PROPERTY_ADDED(), PopUpEvent::CONFIRM_CHANGING_PROPERTY);
        navigator->open(Screen::ProfileView);
    }
}
