#pragma once

#include "platform/controls/VirtualList.h"

/// The phone fields of a listing form, each after the country code, with a button on the first row that adds another.
/// The numbers are kept apart from the fields: a long list scrolls within a few rows, and only the rows near its view
/// have fields, each of which takes milliseconds to make.
class PhoneRows : public Sprite {
public:
    /// One row per number, or one empty row if there is none; `prompt` is the prompt of those rows.
    PhoneRows(const QStringList& phones, const QString& prompt);

    /// The numbers as edited, without the country code, in the order in which their rows were made.
    const QStringList& texts() const { return texts_; }
    /// The rows in the order shown: the listing's first, then the added ones, the newest first.
    VirtualList* const rows;

    static bool isComplete(const QString& text) { return text.size() == 10; }
    static QString withCountryCode(const QString& text) { return "38" + text; }

private:
    std::unique_ptr<Sprite> makeRow(int place);
    /// Which number a row shows.
    int numberAt(int place) const;
    void addRow();
    void fitHeight();

    QStringList texts_;
    /// The rows made from the listing, which stand before the added ones.
    int listed_;
    QString prompt_;
};
