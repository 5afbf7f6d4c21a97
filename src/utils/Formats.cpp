#include "utils/Formats.h"

QString Formats::groupedByThousands(QString digits)
{
    const qsizetype wholeDigits = digits.contains('.') ? digits.indexOf('.') : digits.size();
    for (qsizetype cut = wholeDigits - 3; cut > 0; cut -= 3)
        digits.insert(cut, ',');
    return digits;
}
