#include "platform/device/Analytics.h"

#include <QFile>

void Analytics::start(const QString& applicationId, const QString& key, const QString& version)
{
    folder_.prepare();
    logEvent("Start",
             Record::object({{"application", applicationId}, {"keyed", !key.isEmpty()}, {"version", version}}));
}

void Analytics::logEvent(const QString& name, const Record& value)
{
    QFile file(filePath());
    if (file.size() >= MAX_FILE_BYTES) {
        const QString older = filePath() + ".1";
        QFile::remove(older);
        QFile::rename(filePath(), older);
    }
    if (!file.open(QFile::Append, QFile::ReadOwner | QFile::WriteOwner))
        return;
    const QString time = clock_.localTime().toString(Qt::ISODate);
    file.write(Record::object({{"time", time}, {"event", name}, {"value", value}}).toJson() + '\n');
}
