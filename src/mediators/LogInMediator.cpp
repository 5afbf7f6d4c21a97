/*
 * Hands the e-mail and password of the log-in form to the account sync, and leads to the
 * registration and the forgotten password.
 */
#include "mediators/LogInMediator.h"

#include "flows/AccountSync.h"
#include "platform/controls/Button.h"

using namespace TextConstants;

void LogInMediator::viewAdded(LogInView& view)
{
    announce("LoginPage", LOG_IN());
    // The fields are read at the moment of submitting, so the sign-in gets what they hold then.
    view.submitted.listen(listeners, [this, &view] {
        sync_->signIn(view.emailField->text(), view.passwordField->text(),
                      {.form = Screen::LogInView, .givesUp = true});
    });
    view.otherTabChosen.listen(listeners, [this] { navigator->open(Screen::RegisterView, REGISTER()); });
    listeners.onTap(view.forgotPasswordButton,
                    [this] { navigator->open(Screen::ForgotPasswordView, FORGOT_YOUR_PASSWORD()); });
}
