#pragma once

#include "platform/controls/Stack.h"

class CustomTextInputField;

/// The phone fields of a listing form, each after the country code, with a button that adds another.
class PhoneRows : public Stack {
public:
    /// One row per number, or one empty row if there is none.
    PhoneRows(const QStringList& phones, const QString& prompt);

    /// The fields' texts, without the country code, in the order in which the fields were made.
    QStringList texts() const;

    static bool isComplete(const QString& text) { return text.size() == 10; }
    static QString withCountryCode(const QString& text) { return "38" + text; }

private:
    Sprite* addRow(const QString& text, const QString& prompt);

    std::vector<CustomTextInputField*> phonesArray_;
};
