/*
 * Turns the form field into a multi-line one by changing its options, its frame and its text area.
 */
#include "customComponents/CustomDescriptionInputField.h"

#include "utils/Metrics.h"

CustomDescriptionInputField::CustomDescriptionInputField(const QString& prompt)
    : CustomTextInputField(Constants::DESCRIPTION_INPUT_FIELD, options(prompt))
{
    const Metrics m;
    setFrame({0, 0, m.inner, m.inner / 2});
}

TextInputOptions CustomDescriptionInputField::options(const QString& prompt)
{
    TextInputOptions options = formOptions(prompt, {});
    options.multiline = true;
    // Replaces the Next key that formOptions() asks for.
    options.returnKey = Qt::EnterKeyDefault;
    return options;
}

QRectF CustomDescriptionInputField::textArea() const
{
    // Half a text size stays free above and below, besides the side insets of the base class.
    const qreal inset = Metrics().font / 2;
    return CustomTextInputField::textArea().adjusted(0, inset, 0, -inset);
}
