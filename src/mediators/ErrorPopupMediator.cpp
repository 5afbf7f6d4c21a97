/*
 * Turns the confirm button of a message popup into the action that its message type stands for,
 * and hides the popup on cancel. Most of the work is passed on to other objects, with the
 * listing's changes or the saved search's address taken from the message. A refused sign-in comes
 * back here, and after a pause the login popup is offered again.
 */
#include "mediators/ErrorPopupMediator.h"

#include "controllers/ShellParts.h"
#include "customComponents/CustomTextInputField.h"
#include "flows/AccountSync.h"
#include "flows/ListingChanges.h"
#include "flows/SavedSearches.h"

namespace Type = C_PopupMessageType;

void ErrorPopupMediator::viewAdded(ErrorPopupView& view)
{
    view.cancelled.listen(listeners, [this] { popups->hide(); });
    view.confirmed.listen(listeners, [this, &view] { confirm(view); });
}

void ErrorPopupMediator::confirm(const ErrorPopupView& view)
{
    const PopupMessageVO& request = view.propertyInfo;
    // This one goes out as an event, because the edit form's listener holds the photo and its
    // page. A type without a branch here would only hide the popup.
    if (request.popupType == Type::CONFIRMATION_DELETE_PHOTO)
        dispatcher->dispatch(PopUpEvent::CONFIRM_DELETING_PHOTO);
    else if (request.popupType == Type::CONFIRMATION_DELETE_SAVED_SEARCH)
        savedSearches_->deleteSavedSearch(request.propertyUrl);
    else if (request.popupType == Type::CONFIRMATION_DELETE_SAVED_PROPERTY)
        header_->deleteProperty();
    else if (request.popupType == Type::CONFIRMATION)
        listingChanges_->deleteCurrentProperty();
    else if (request.popupType == Type::CONFIRMATION_EDIT)
        listingChanges_->applyChangesToProperty(request.payload);
    else if (request.popupType == Type::LOGIN)
        proceedToLogin(view);
    else
        popups->hide();
}

void ErrorPopupMediator::proceedToLogin(const ErrorPopupView& view)
{
    view.emailField->textInput->dropFocus();
    view.passwordField->textInput->dropFocus();
    sync_->signIn(view.emailField->text(), view.passwordField->text(), {.onRefused = [this] { offerLogInAgain(); }});
}

void ErrorPopupMediator::offerLogInAgain()
{
    // The pause leaves the refusal's own message on display for its full time. The set hangs on
    // the mediator's lifetime, so the offer outlasts the popup that started it.
    frames_->delayedCall(logInOffer_, Popups::INFO_DURATION, [this] {
        popups->show({TextConstants::MUST_BE_LOGGED_IN(), Type::LOGIN});
    });
    // A popup that comes in between, such as that of a lost connection, matters more.
    dispatcher->listen(PopUpEvent::SHOW_POPUP, logInOffer_, [this] { logInOffer_.clear(); });
}
