/*
 * Puts a text input on a sliced background picture and fits both to the sprite's size. The public
 * constructors choose the options for a form or an account field and pass them to the protected
 * one, which builds the two children. layOut() asks the virtual textArea() where the text goes, so
 * a subclass can move the text by overriding that alone.
 */
#include "customComponents/CustomTextInputField.h"

#include "customComponents/Styles.h"

namespace {

constexpr qreal TEXT_INSET_SHARE = 0.05;
constexpr qreal ACCOUNT_TEXT_INSET = 10;

TextInputOptions accountOptions(AccountField::Kind kind, const QString& prompt, Qt::EnterKeyType returnKey)
{
    TextInputOptions options{.text = Styles::text(), .prompt = prompt, .returnKey = returnKey};
    switch (kind) {
    case AccountField::Kind::Name:
        break;
    case AccountField::Kind::Email:
        options.hints = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
        break;
    case AccountField::Kind::Phone:
        // Admits +, -, ( and ) besides digits, so that a country code or brackets can be typed.
        options.restriction = "[0-9+\\-()]";
        options.hints = Qt::ImhDigitsOnly;
        break;
    case AccountField::Kind::Password:
        options.masked = true;
        options.hints = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
        break;
    }
    return options;
}

} // namespace

CustomTextInputField::CustomTextInputField(const QString& prompt, const QString& constrains)
    : CustomTextInputField(Constants::INPUT_FIELD, formOptions(prompt, constrains))
{
    setFrame({{}, Metrics().field});
}

// The picture is added before the input so that the text lies over it. The frame is left to the
// calling constructors, since a virtual call made here would not yet reach a subclass's
// textArea().
CustomTextInputField::CustomTextInputField(const QString& skin, TextInputOptions options)
    : background(add<Image>(skin, Fit::Sliced)), textInput(add<TextInput>(std::move(options)))
{
    // The input is narrower than the field, so a tap beside it must start typing too.
    listeners.onTap(this, [this] { textInput->takeFocus(); });
}

TextInputOptions CustomTextInputField::formOptions(const QString& prompt, const QString& constrains)
{
    // Only the exact text "[0-9]" asks for the digit keyboard; a class such as "[0-9.]" does not.
    return {.text = Styles::text(Constants::DARK_GREY),
            .prompt = prompt,
            .restriction = constrains,
            .hints = constrains == "[0-9]" ? Qt::ImhDigitsOnly : Qt::ImhNone,
            .returnKey = Qt::EnterKeyNext};
}

QRectF CustomTextInputField::textArea() const
{
    const qreal inset = TEXT_INSET_SHARE * width();
    return bounds().adjusted(inset, 0, -inset, 0);
}

void CustomTextInputField::layOut()
{
    background->setFrame(bounds());
    textInput->setFrame(textArea());
}

AccountField::AccountField(Kind kind, const QString& prompt, Qt::EnterKeyType returnKey)
    : CustomTextInputField(Constants::INPUT_FIELD, accountOptions(kind, prompt, returnKey))
{
    setFrame({{}, Metrics().field});
}

QRectF AccountField::textArea() const
{
    return bounds().adjusted(ACCOUNT_TEXT_INSET, 0, -ACCOUNT_TEXT_INSET, 0);
}
