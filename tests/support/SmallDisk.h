#pragma once

#include <QDir>
#include <QFile>

#include <sys/mount.h>

/// A file system of a few pages, mounted on a folder for as long as it lives. Mounting takes the privilege to; where
/// it is missing, `isMounted` is false.
class SmallDisk {
public:
    SmallDisk(const QString& path, int kilobytes) : path_(QFile::encodeName(path))
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        mounted_ = QDir().mkpath(path) && ::mount("tmpfs", path_.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted_; }
    bool makeReadOnly() const
    {
        return ::mount(nullptr, path_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    bool makeWritable() const { return ::mount(nullptr, path_.constData(), nullptr, MS_REMOUNT, nullptr) == 0; }
    /// Takes all the room that is left, in a file of that name.
    void fill(const QString& name) const
    {
        QFile filler(QFile::decodeName(path_) + '/' + name);
        filler.open(QFile::WriteOnly);
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QByteArray path_;
    bool mounted_ = false;
};
