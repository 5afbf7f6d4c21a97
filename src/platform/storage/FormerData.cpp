#include "platform/storage/FormerData.h"

#include "platform/storage/DeviceStore.h"

#include <QDebug>
#include <QDir>

#include <cstdio>

void moveFormerData(const QString& former, const QString& current)
{
    // Anything at the new place, a link to nowhere too, means that the move is done or that the user chose there.
    const QFileInfo target(current);
    if (former.isEmpty() || QDir::cleanPath(former) == QDir::cleanPath(current) || target.exists() ||
        target.isSymLink())
        return;
    // The files gather in a folder beside, which takes the new place only once all have moved: a move that the end
    // of the process cut short goes on at the next start, rather than leave the rest behind.
    const QString gathering = current + ".moving";
    // Links and special files too: whatever the application left there is the user's, and a rename opens nothing.
    const QFileInfoList files =
        QDir(former).entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    if (files.isEmpty() && !QFileInfo(gathering).isDir())
        return;
    // Only a folder of its own: a file or a link there would become the data folder.
    const QFileInfo gathered(gathering);
    if (!DataFolder(gathering).prepare() || !gathered.isDir() || gathered.isSymLink()) {
        qWarning().noquote() << "[FormerData] Cannot make" << gathering << "so the data stays in" << former;
        return;
    }
    bool movedAll = true;
    for (const QFileInfo& file : files) {
        // Never over a file of the same name, which an earlier, cut-short move has put there.
        const QString to = gathering + '/' + file.fileName();
        if (QFileInfo(to).exists() || QFileInfo(to).isSymLink() || !QFile::rename(file.filePath(), to)) {
            qWarning().noquote() << "[FormerData] Cannot move" << file.filePath() << "to" << current;
            movedAll = false;
        }
    }
    if (std::rename(QFile::encodeName(gathering).constData(), QFile::encodeName(current).constData()) != 0) {
        qWarning().noquote() << "[FormerData] Cannot rename" << gathering << "to" << current;
        return;
    }
    if (movedAll)
        qInfo().noquote() << "[FormerData] Moved the user's data from" << former << "to" << current;
}
