#include "platform/storage/FormerData.h"

#include "platform/storage/DeviceStore.h"

#include <QDebug>
#include <QDir>

void moveFormerData(const QString& former, const QString& current)
{
    if (former.isEmpty() || QDir::cleanPath(former) == QDir::cleanPath(current) || QFileInfo::exists(current))
        return;
    // Links and special files too: whatever the application left there is the user's, and a rename opens nothing.
    const QFileInfoList files =
        QDir(former).entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    if (files.isEmpty())
        return;
    if (!DataFolder(current).prepare()) {
        qWarning().noquote() << "[FormerData] Cannot make" << current << "so the data stays in" << former;
        return;
    }
    for (const QFileInfo& file : files) {
        if (!QFile::rename(file.filePath(), current + '/' + file.fileName()))
            qWarning().noquote() << "[FormerData] Cannot move" << file.filePath() << "to" << current;
    }
    qInfo().noquote() << "[FormerData] Moved the user's data from" << former << "to" << current;
}
