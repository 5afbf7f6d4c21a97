#pragma once

#include <QStringList>

/// The rows of a picker, in the language of this moment, with the value that the API knows each by.
class ValueTable {
public:
    static ValueTable propertyTypes();
    static ValueTable currencies();
    /// As the property search wants them.
    static ValueTable orderings();
    /// The values are the days to look back; empty for any time.
    static ValueTable timeRanges();
    static ValueTable dealTypes();

    const QStringList& labels() const { return labels_; }
    /// Both give the empty text for what is not in the table.
    QString valueOf(const QString& label) const { return values_.value(labels_.indexOf(label)); }
    QString labelOf(const QString& value) const { return labels_.value(values_.indexOf(value)); }

private:
    ValueTable(std::initializer_list<std::pair<QString, QString>> rows);

    QStringList labels_;
    QStringList values_;
};
