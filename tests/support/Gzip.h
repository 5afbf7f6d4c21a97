#pragma once

#include <QByteArray>

#include <zlib.h>

/// Deflates what it is fed, piece by piece, so that only the packed bytes are ever held.
class Deflater {
public:
    enum class Format { Zlib, Gzip };

    explicit Deflater(Format format);
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater();

    void feed(QByteArrayView piece) { run(piece, Z_NO_FLUSH); }
    QByteArray finish();

private:
    void run(QByteArrayView piece, int flush);

    z_stream stream_{};
    QByteArray out_;
};

/// A gzip stream that unpacks into `head` followed by `filler` up to `size` bytes, built without ever holding them:
/// a body of a few hundred kilobytes that a client would inflate into as much as it is asked to.
QByteArray gzipped(const QByteArray& head, qint64 size, char filler = ' ');
