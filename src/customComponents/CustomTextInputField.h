#pragma once

#include "platform/controls/TextInput.h"
#include "platform/display/Image.h"

/// A single-line input on the field picture, as wide as the screen less its margins unless it is given another size.
class CustomTextInputField : public Sprite {
public:
    /// The field of the forms. `constrains` is a class of admissible characters such as "[0-9]", or empty for any.
    explicit CustomTextInputField(const QString& prompt, const QString& constrains = {});

    QString text() const { return textInput->text(); }
    void setText(const QString& text) { textInput->setText(text); }

    Image* const background;
    TextInput* const textInput;

protected:
    CustomTextInputField(const QString& skin, TextInputOptions options);

    static TextInputOptions formOptions(const QString& prompt, const QString& constrains);
    /// Where the text goes within the field.
    virtual QRectF textArea() const;
    void layOut() override;
};

/// The field of the sign-in and registration forms: darker text, closer to the edge, and no automatic capitals
/// unless it takes a name.
class AccountField : public CustomTextInputField {
public:
    enum class Kind { Name, Email, Phone, Password };

    AccountField(Kind kind, const QString& prompt, Qt::EnterKeyType returnKey = Qt::EnterKeyNext);

protected:
    QRectF textArea() const override;
};
