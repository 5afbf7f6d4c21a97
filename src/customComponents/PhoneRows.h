#pragma once

#include "platform/controls/Stack.h"

class CustomTextInputField;

/// The phone fields of a listing form, each after the country code, with a button that adds another.
class PhoneRows : public Stack {
public:
    /// More than any listing in use has: each row is a field of its own, which takes milliseconds to make.
    static constexpr qsizetype MAX_ROWS = 10;

    /// One row per number, up to `MAX_ROWS`, or one empty row if there is none. Numbers beyond are kept as they are.
    PhoneRows(const QStringList& phones, const QString& prompt);

    /// The fields' texts, without the country code, in the order in which the fields were made.
    QStringList texts() const;
    /// The numbers that got no row, as they came, so that saving the form loses none of them.
    const QStringList& kept() const { return kept_; }

    static bool isComplete(const QString& text) { return text.size() == 10; }
    static QString withCountryCode(const QString& text) { return "38" + text; }

private:
    Sprite* addRow(const QString& text, const QString& prompt);

    std::vector<CustomTextInputField*> phonesArray_;
    QStringList kept_;
};
