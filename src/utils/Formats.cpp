#include "utils/Formats.h"

QString Formats::groupedByThousands(const QString& digits)
{
    const qsizetype point = digits.indexOf('.');
    const qsizetype wholeDigits = point < 0 ? digits.size() : point;
    // In one pass: a comma inserted at a time moves all that follows it, which for a long text takes seconds.
    QString grouped;
    grouped.reserve(digits.size() + wholeDigits / 3);
    for (qsizetype index = 0; index < digits.size(); ++index) {
        if (index > 0 && index < wholeDigits && (wholeDigits - index) % 3 == 0)
            grouped += ',';
        grouped += digits[index];
    }
    return grouped;
}
