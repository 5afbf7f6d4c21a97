/*
 * Lays out two e-mail fields and, below them, a confirming and a cancelling button. Each element
 * takes its height on the screen from the one before, so the order of creation matters. The inputs
 * and buttons are public, and no tap handler is attached here.
 */
#include "views/ForgotPasswordView.h"

#include "TextConstants.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/Styles.h"

using namespace TextConstants;

void ForgotPasswordView::postConstruct()
{
    const Metrics m;
    Styles::addBackground(*this);

    const auto addField = [&](const char* name, qreal y, const QString& prompt, Qt::EnterKeyType returnKey) {
        return named(place<AccountField>({{m.margin, y}, m.field}, AccountField::Kind::Email, prompt, returnKey), name);
    };
    emailField = addField("emailField", 2 * m.header, EMAIL_PROMPT(), Qt::EnterKeyNext);
    repeatEmailField = addField("repeatEmailField", emailField->bottom() + m.margin, REPEAT_EMAIL(), Qt::EnterKeyDone);

    const auto addButton = [&](const char* name, qreal x, const QString& label, QColor color) {
        // Each button is 0.4 of the width. On a screen 750 wide they are 300 by 100 and start at
        // 45 and 405, leaving 45 at both edges and 60 between them.
        const QRectF frame(x, repeatEmailField->bottom() + m.margin, m.width / 2.5, m.width / 7.5);
        return named(place<Button>(frame, label, Styles::filledButton(color)), name);
    };
    okButton = addButton("okButton", 0.06 * m.width, DONE(), Constants::GREEN);
    cancelButton = addButton("cancelButton", 0.54 * m.width, CANCEL(), Constants::RED);
}
