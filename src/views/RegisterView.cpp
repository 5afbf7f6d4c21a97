#include "views/RegisterView.h"

#include "TextConstants.h"
#include "customComponents/PhoneRows.h"
#include "customComponents/Styles.h"

using namespace TextConstants;
using Kind = AccountField::Kind;

namespace {
/// From the top of the tabs to the top of the button, in steps from one input to the next.
constexpr qreal STEPS_TO_BUTTON = 8;
} // namespace

bool RegisterView::validFields() const
{
    const std::array fields{firstNameField, lastNameField, emailField, phoneField, passwordField, confirmPasswordField};
    return std::ranges::none_of(fields, [](const AccountField* field) { return field->text().isEmpty(); });
}

void RegisterView::postConstruct()
{
    const Metrics m;
    Sprite& form = addForm(RegisterTab);

    // On a wide screen the inputs move closer together, so that the button stays in view.
    const qreal top = logInRegisterTabBar->y();
    const qreal room = m.height - m.margin - m.wideButton.height() - top;
    const qreal step = std::clamp(room / STEPS_TO_BUTTON, 1.1 * m.field.height(), 1.5 * m.field.height());
    const auto row = [&](int index) { return top + (index + 4.0 / 3) * step; };

    firstNameField = addField("firstNameField", row(0), Kind::Name, FIRST_NAME_PROMPT());
    lastNameField = addField("lastNameField", row(1), Kind::Name, LAST_NAME_PROMPT());
    emailField = addField("emailField", row(2), Kind::Email, EMAIL_PROMPT());
    phoneField = addField("phoneField", row(3), Kind::Phone, PHONE());
    passwordField = addField("passwordField", row(4), Kind::Password, PASSWORD_PROMPT());
    confirmPasswordField =
        addField("confirmPasswordField", row(5), Kind::Password, PASSWORD_CONFIRMATION_PROMPT(), Qt::EnterKeyGo);
    registerButton = addSubmitButton("registerButton", top + STEPS_TO_BUTTON * step, REGISTER());

    const QRectF prefix(phoneField->position(), QSizeF(2.5 * m.margin, phoneField->height()));
    form.place<Label>(prefix, '+' + PhoneRows::withCountryCode({}), Styles::text(Constants::DARK_GREY));
    phoneField->setFrame(phoneField->frame().adjusted(prefix.width(), 0, 0, 0));
}
