/*
 * Lays out the log-in form downwards, each control placed from the one above it, so a change to
 * one shifts those that follow. addForm runs first because the check box and the link are placed
 * on the form it returns.
 */
#include "views/LogInView.h"

#include "TextConstants.h"
#include "customComponents/Styles.h"
#include "platform/controls/CheckBox.h"

using namespace TextConstants;
using Kind = AccountField::Kind;

void LogInView::postConstruct()
{
    const Metrics m;
    const qreal step = 1.5 * m.field.height();
    Sprite& form = addForm(LogInTab);
    emailField = addField("emailField", logInRegisterTabBar->bottom() + m.field.height(), Kind::Email, EMAIL_PROMPT());
    passwordField =
        addField("passwordField", emailField->y() + step, Kind::Password, PASSWORD_PROMPT(), Qt::EnterKeyGo);

    const CheckBoxStyle look{Styles::text(), Constants::CHECKMARK_BUTTON, Constants::CHECKMARK_ICON, Constants::PINK};
    const QRectF box(m.margin, passwordField->y() + step, m.inner, m.inner / 12);
    auto* showPassword = named(form.place<CheckBox>(box, SHOW_PASSWORD(), look), "showPasswordCheckBox");
    showPassword->toggled.listen(listeners, [this](bool shown) { passwordField->textInput->setMasked(!shown); });

    logInButton = addSubmitButton("logInButton", box.top() + 1.5 * box.height(), LOG_IN());

    // Well clear of the log-in button, as far as the screen's height allows.
    const qreal highest = logInButton->y() + 1.5 * m.wideButton.height();
    // Taking the larger value keeps the link under the button on a short screen. With highest at
    // 490, a screen height of 600, a margin of 20 and a button 60 high, lowest is 520, so a link
    // meant for 640 ends up at 520.
    const qreal lowest = std::max(highest, m.height - m.margin - m.wideButton.height());
    const QRectF link({m.margin, std::min(highest + 3 * m.halfButton.height(), lowest)}, m.wideButton);
    forgotPasswordButton = form.place<Button>(link, FORGOT_YOUR_PASSWORD(), Styles::flatButton(Constants::DARK_GREY));
    named(forgotPasswordButton, "forgotPasswordButton");
    // The link can end below a short screen, and the form then grows to contain it.
    form.setHeight(std::max(m.height, link.bottom()));
}
