#pragma once

#include <QByteArrayList>
#include <QString>

/// The most that an answer may hold once decoded. The largest in use are the map's: its ten thousand points take 4 MB,
/// and the list of those ten thousand listings 11 MB, or 33 MB with a description of a thousand letters and ten photos
/// each. What its records may take once read is bounded too, by `MAX_RECORD_BYTES` (176 MB): that list takes 86 MB
/// of them, where 60 MB of empty objects would take 3 GB.
inline constexpr qsizetype MAX_ANSWER_BYTES = 64 << 20;
/// Far more than a listing's photo takes, or a camera's.
inline constexpr qsizetype LARGE_ANSWER_BYTES = 8 << 20;

struct HttpRequest {
    QByteArray method = "GET";
    QString url;
    /// Whole lines, "Name: value".
    QByteArrayList headers;
    QByteArray body;
    /// Whether the answer may come compressed, to be unpacked as it arrives. A picture is compressed already: it is
    /// asked for without a content coding, and kept as it comes, so that a packed one is no picture at all.
    bool acceptsContentCoding = true;
    /// Whether the answer, once it is found to be over `LARGE_ANSWER_BYTES`, comes only while no other such answer is
    /// coming, and waits until then without counting as stalled. A photo is held whole until it is decoded, and the
    /// photos of a few cards, each padded to the cap, would hold hundreds of megabytes at once.
    bool takesTurnsWhenLarge = false;

    /// Pictures wait behind other requests to a host.
    bool isPicture() const { return !acceptsContentCoding; }
    /// Whether the request only reads, and so may be repeated and redirected.
    bool isSafe() const { return method == "GET" || method == "HEAD"; }
};

struct HttpResponse {
    /// 0 when no complete answer came.
    int status = 0;
    QByteArray body;
    QString location;
    /// The answer grew over `MAX_ANSWER_BYTES`, or its records over `MAX_RECORD_BYTES`, and was given up: asking again
    /// would only fetch it again.
    bool wasTooLarge = false;
    /// The answer did not unpack in the coding it named, and would not the next time either.
    bool wasMalformed = false;
    /// What the records read from the body take, once it is read.
    std::size_t recordBytes = 0;

    /// Given up for what it holds rather than for how it came.
    bool isRefusedAnswer() const { return wasTooLarge || wasMalformed; }
    bool isSuccess() const { return status >= 200 && status < 300; }
    /// The server understood the request and said no: asking again will not help.
    bool isRefusal() const { return status >= 400 && status < 500; }
};

/// Whether the HTTP client fetches it: an absolute http or https address.
bool isWebAddress(const QString& address);

/// Whether both are http or https addresses of one scheme, host and port, as the HTTP client itself reads them.
bool isSameOrigin(const QString& first, const QString& second);
