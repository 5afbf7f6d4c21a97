#include "support/Gzip.h"

#include <zlib.h>

namespace {
/// With 16 added, zlib writes a gzip header and trailer in place of its own.
constexpr int GZIP_WINDOW_BITS = 15 + 16;
constexpr int MEMORY_LEVEL = 9;
} // namespace

QByteArray gzipped(const QByteArray& head, qint64 size, char filler)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY);
    const QByteArray fill(1 << 20, filler);
    QByteArray out;
    QByteArray buffer(1 << 16, '\0');
    for (qint64 written = 0; written <= size;) {
        const QByteArray& piece = written == 0 && !head.isEmpty() ? head : fill;
        const qint64 length = std::min<qint64>(piece.size(), size - written);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
        stream.avail_in = static_cast<uInt>(length);
        const int flush = written + length < size ? Z_NO_FLUSH : Z_FINISH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = buffer.size();
            deflate(&stream, flush);
            out.append(buffer.constData(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
        written += length;
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&stream);
    return out;
}
