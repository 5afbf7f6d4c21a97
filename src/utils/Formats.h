#pragma once

#include <QDateTime>
#include <QString>

namespace Formats {

/// "1234567" becomes "1,234,567".
QString groupedByThousands(const QString& digits);

/// The local time as the portal wants it on a saved item, without a zone.
inline QString createdStamp(const QDateTime& localTime)
{
    return localTime.toString("yyyy-MM-ddTHH:mm:ss");
}

} // namespace Formats
