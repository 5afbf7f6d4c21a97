/*
 * Packs bytes fed piece by piece through one zlib stream into a single growing array. Feeding and
 * finishing both end in `run`, and finishing closes the stream, so it comes once, after the last
 * piece. `gzipped` drives this with one block of filler that it feeds again and again.
 */
#include "support/Gzip.h"

namespace {
/// With 16 added, zlib writes a gzip header and trailer in place of its own.
constexpr int GZIP_WINDOW_BITS = 15 + 16;
constexpr int MEMORY_LEVEL = 9;
constexpr qsizetype OUTPUT_PIECE = 1 << 16;
} // namespace

Deflater::Deflater(Format format)
{
    if (format == Format::Gzip)
        deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY);
    else
        deflateInit(&stream_, Z_BEST_COMPRESSION);
}

Deflater::~Deflater()
{
    deflateEnd(&stream_);
}

QByteArray Deflater::finish()
{
    run({}, Z_FINISH);
    return std::exchange(out_, {});
}

void Deflater::run(QByteArrayView piece, int flush)
{
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    stream_.avail_in = static_cast<uInt>(piece.size());
    // A full output piece may mean that zlib holds more, so it is called again until some room is
    // left over.
    do {
        const qsizetype had = out_.size();
        out_.resize(had + OUTPUT_PIECE);
        stream_.next_out = reinterpret_cast<Bytef*>(out_.data() + had);
        stream_.avail_out = static_cast<uInt>(OUTPUT_PIECE);
        deflate(&stream_, flush);
        out_.resize(out_.size() - stream_.avail_out);
    } while (stream_.avail_out == 0);
}

QByteArray gzipped(const QByteArray& head, qint64 size, char filler)
{
    Deflater deflater(Deflater::Format::Gzip);
    const QByteArray fill(1 << 20, filler);
    for (qint64 written = 0; written < size;) {
        // An empty head is passed over, as a piece of no length would leave `written` at 0 for
        // good.
        const QByteArray& piece = written == 0 && !head.isEmpty() ? head : fill;
        // With a head of 10 bytes and a size of 1,500,000 the pieces are 10, 1,048,576 and 451,414
        // bytes.
        const qint64 length = std::min<qint64>(piece.size(), size - written);
        deflater.feed(QByteArrayView(piece).first(length));
        written += length;
    }
    return deflater.finish();
}
