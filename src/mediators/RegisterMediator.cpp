/*
 * Checks the form in steps, each with its own popup, and posts it only when all of them pass. An
 * answer with the shape of an identified record means the account exists, and the sign-in follows
 * with the same e-mail and password. Any other answer, and the body of a failed request, is read
 * as a refusal and shown as a message.
 */
#include "mediators/RegisterMediator.h"

#include "Constants.h"
#include "customComponents/PhoneRows.h"
#include "flows/AccountSync.h"
#include "platform/net/AnswerPool.h"

using namespace TextConstants;

namespace {

/// A refusal names each bad field with a message or a list of them.
QString firstMessage(const Record& refusal)
{
    // Without members there is no front to read; the empty string makes `showRefusal` fall back to
    // the general failure popup.
    if (refusal.members().empty())
        return {};
    // Only the first field is reported. A list such as ["Too short", "Too common"] becomes "Too
    // short,Too common", and a plain text is returned as it is.
    const Record& value = refusal.members().front().second;
    QStringList messages;
    for (const Record& message : value)
        messages.append(message.text());
    return value.isList() ? messages.join(',') : value.text();
}

} // namespace

void RegisterMediator::viewAdded(RegisterView& view)
{
    announce("RegisterPage", REGISTER());
    view.submitted.listen(listeners, [this, &view] { submit(view); });
    view.otherTabChosen.listen(listeners, [this] { navigator->open(Screen::LogInView, LOG_IN()); });
}

void RegisterMediator::submit(const RegisterView& view)
{
    // A second tap while the request runs would post the same account twice. As the set outlives
    // the visit, this also holds after leaving the screen and coming back.
    if (registering_.isActive())
        return;
    if (!view.validFields())
        popups->info(PopUpEvent::FILL_ALL_FIELDS());
    else if (!PhoneRows::isComplete(view.phoneField->text()))
        popups->info(PHONE_12());
    else if (!view.validPassword())
        popups->info(PopUpEvent::PASSWORD_MATCH());
    else
        registerUser(view);
}

void RegisterMediator::registerUser(const RegisterView& view)
{
    const QString email = view.emailField->text();
    const QString password = view.passwordField->text();
    // Captures copies of the e-mail and password, since the answer may come when the view is gone.
    const auto onAnswer = [=, this](const Record& answer) {
        if (Shapes::identified(answer))
            sync_->signIn(email, password, {.form = Screen::RegisterView});
        else
            showRefusal(answer, C_PopupMessageType::INFO);
    };
    // A refusal is read off the main thread like any other answer, since its size is the portal's to choose.
    const auto onFailure = [this](const HttpResponse& response) {
        answers_->parse(registering_, response.body, [this](const Reading& refusal) {
            // A body that cannot be read counts as an empty record, and so ends in the general
            // failure popup.
            showRefusal(refusal.value.value_or(Record()), C_PopupMessageType::OK);
        });
    };
    portal->post(Constants::REGISTER_URL)
        .withForm({{"email", email},
                   {"username", email},
                   {"password", password},
                   {"first_name", view.firstNameField->text()},
                   {"last_name", view.lastNameField->text()},
                   {"phone_1", view.phoneField->text()}})
        // A refusal names the fields it refuses, whatever they are called.
        .reading(nullptr)
        .send(registering_, onAnswer, onFailure);
}

void RegisterMediator::showRefusal(const Record& answer, const char* popupType)
{
    if (const QString message = firstMessage(answer); !message.isEmpty())
        popups->show({message, popupType});
    else
        popups->failure();
}
