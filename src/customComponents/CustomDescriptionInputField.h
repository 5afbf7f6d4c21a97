#pragma once

#include "customComponents/CustomTextInputField.h"

/// The multi-line input of the listing forms, half as high as it is wide.
class CustomDescriptionInputField : public CustomTextInputField {
public:
    explicit CustomDescriptionInputField(const QString& prompt);

private:
    static TextInputOptions options(const QString& prompt);
    QRectF textArea() const override;
};
