#include "platform/device/Analytics.h"

#include "platform/storage/StoreFile.h"

#include <QDebug>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

void Analytics::start(const QString& applicationId, const QString& key, const QString& version)
{
    folder_.prepare();
    logEvent("Start",
             Record::object({{"application", applicationId}, {"keyed", !key.isEmpty()}, {"version", version}}));
}

void Analytics::rotate() const
{
    const QString older = filePath() + ".1";
    const QByteArray olderName = QFile::encodeName(older);
    // What cannot be deleted there, such as a folder, is set aside, since the log would otherwise grow without end.
    if (::unlink(olderName.constData()) != 0 && errno != ENOENT)
        StoreFile::setAside(older);
    // A rename that fails leaves the log to the next line, whose own failure is told.
    ::rename(QFile::encodeName(filePath()).constData(), olderName.constData());
}

void Analytics::logEvent(const QString& name, const Record& value)
{
    if (QFileInfo(filePath()).size() >= MAX_FILE_BYTES)
        rotate();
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
