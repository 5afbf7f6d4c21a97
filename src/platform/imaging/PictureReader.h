#pragma once

#include <QByteArray>
#include <QImage>

#include <memory>

/// A picture file as its own decoder reads it: first the header, which says what decoding takes, then the pixels,
/// straight to the size shown. Nothing else looks into the file, so that what is costed is what is decoded. Every
/// reading stops at the end of the first picture's pixels, checks `Cancellation` between pieces of a few kilobytes
/// and refuses a file that breaks off. Any bytes are safe to give; used on one thread at a time.
class PictureReader {
public:
    /// Far more than any camera or encoder writes before a picture's pixels, the depth maps that some cameras
    /// keep in their metadata among them; a header of more is refused unread.
    static constexpr qint64 MOST_HEADER_BYTES = 16 << 20;
    /// Pieces before the pixels, for a decoder that keeps or checks each: a picture's header has a few dozen.
    static constexpr int MOST_PIECES = 1000;

    /// A reader of the file's kind, JPEG, PNG or GIF; null for any other. Keeps a reference to `file`.
    static std::unique_ptr<PictureReader> of(const QByteArray& file);
    virtual ~PictureReader() = default;

    /// The decoder's own header read; false refuses the file.
    virtual bool readHeader() = 0;
    /// As the header read found it.
    virtual QSize size() const = 0;
    /// What decoding at `decoded`, no larger than `size`, holds at its highest: the decoder's own tables and buffers
    /// beside the picture it gives.
    virtual qint64 peakBytes(QSize decoded) const = 0;
    /// The picture at `decoded`; null for a broken file.
    virtual QImage decode(QSize decoded) = 0;

    PictureReader() = default;
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;
};

/// Speaks for a decoder in the log: a broken file can make it warn once for every piece, millions of times.
class DecoderLog {
public:
    /// Enough to tell what was wrong with a file.
    static constexpr int MOST_MESSAGES = 3;

    explicit DecoderLog(const char* kind) : kind_(kind) {}
    void say(const char* message);

private:
    const char* kind_;
    int said_ = 0;
};

std::unique_ptr<PictureReader> makeJpegReader(const QByteArray& file);
std::unique_ptr<PictureReader> makePngReader(const QByteArray& file);
std::unique_ptr<PictureReader> makeGifReader(const QByteArray& file);
