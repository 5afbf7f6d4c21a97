#include "platform/device/Analytics.h"

#include "platform/storage/StoreFile.h"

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
    const QString time = clock_.localTime().toString(Qt::ISODate);
    const QByteArray line = Record::object({{"time", time}, {"event", name}, {"value", value}}).toJson() + '\n';
    StoreFile::Appending appending = StoreFile::append(filePath(), line);
    if (appending.outcome == StoreFile::Appending::Outcome::Damaged) {
        const QString aside = StoreFile::setAside(filePath());
        qWarning().noquote() << "[Analytics]" << filePath() << "is damaged (" + appending.reason + "), and is kept as"
                             << aside;
        if (!aside.isEmpty())
            appending = StoreFile::append(filePath(), line);
    }
    // A full disk fails every line alike; saying so once is enough.
    const bool failed = appending.outcome != StoreFile::Appending::Outcome::Appended;
    if (failed && !failing_)
        qWarning().noquote() << "[Analytics] Cannot add to" << filePath() << "(" + appending.reason + ")";
    failing_ = failed;
}
