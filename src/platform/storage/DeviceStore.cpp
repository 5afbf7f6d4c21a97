#include "platform/storage/DeviceStore.h"

#include <QDebug>
#include <QDir>
#include <QSaveFile>

bool DataFolder::prepare() const
{
    return QDir().mkpath(path_) && QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

DeviceStore::DeviceStore(DataFolder folder, const QString& name)
    : folder_(std::move(folder)), path_(folder_.filePath(name + ".json"))
{
    QFile file(path_);
    if (!file.open(QFile::ReadOnly))
        return;
    if (const auto stored = Record::tryParse(file.readAll()); stored && stored->isObject())
        entries_ = *stored;
}

void DeviceStore::flush() const
{
    QSaveFile file(path_);
    const bool written = folder_.prepare() && file.open(QFile::WriteOnly) &&
                         file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                         file.write(entries_.toJson()) >= 0 && file.commit();
    if (!written)
        qWarning().noquote() << "[DeviceStore] Cannot write" << path_ << file.errorString();
}

void DeviceStore::clear()
{
    entries_ = Record::object();
    QFile::remove(path_);
}
