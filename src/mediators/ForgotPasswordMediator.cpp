/*
 * Sends the typed address to the portal's reset URL once both email fields agree, then returns to
 * the log-in screen. A tap on the OK button and the return key in the second field run the same
 * request. On failure the user stays on this screen.
 */
#include "mediators/ForgotPasswordMediator.h"

#include "Constants.h"
#include "customComponents/CustomTextInputField.h"
#include "platform/controls/Button.h"

using namespace TextConstants;

void ForgotPasswordMediator::viewAdded(ForgotPasswordView& view)
{
    announce("ForgotPasswordPage", FORGOT_YOUR_PASSWORD());
    const auto submit = [this, &view] { requestMail(view); };
    listeners.onTap(view.okButton, submit);
    view.repeatEmailField->textInput->returnPressed.listen(listeners, submit);
    listeners.onTap(view.cancelButton, [this] { openLogIn(); });
}

void ForgotPasswordMediator::requestMail(const ForgotPasswordView& view)
{
    view.emailField->textInput->dropFocus();
    view.repeatEmailField->textInput->dropFocus();
    const QString email = view.emailField->text();
    // The comparison is exact, so "Ann@x" and "ann@x" count as different and nothing is sent.
    if (email != view.repeatEmailField->text()) {
        popups->info(EMAILS_MUST_MATCH());
        return;
    }

    popups->loading(listeners, LOADING());
    const auto sent = [this](const Record&) {
        popups->info(PLEASE_CHECK_YOUR_EMAIL());
        openLogIn();
    };
    portal->post(Constants::RESET_PASSWORD_URL).withForm({{"email", email}}).send(listeners, sent, [this] {
        popups->failure();
    });
}
