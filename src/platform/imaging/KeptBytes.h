#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

/// A file as a decoder is given it: some of its ranges only, read one after the other as if they were the file. Holds
/// no copy, so that leaving out a part costs nothing.
class KeptBytes {
public:
    struct Range {
        qsizetype from;
        qsizetype to;
    };

    /// The whole file.
    explicit KeptBytes(const QByteArray& file);
    /// Those ranges of it, in order and apart.
    KeptBytes(const QByteArray& file, std::vector<Range> kept);

    qint64 size() const { return size_; }
    /// Up to `most` bytes from `at` onwards; how many were copied.
    qint64 read(qint64 at, char* out, qint64 most) const;

private:
    const QByteArray& file_;
    std::vector<Range> kept_;
    /// Where each range starts in what is read.
    std::vector<qint64> starts_;
    qint64 size_ = 0;
};

/// Gathers the ranges to keep as a file's pieces are walked, and gives up on a file of too many: a picture's header
/// has a few dozen, and each one is a step that a reader takes.
class KeptRanges {
public:
    /// Far more than any encoder writes before a picture's pixels, and few enough to be walked in a few microseconds.
    static constexpr int MOST_PIECES = 1000;

    /// Counts a piece; false once there are too many.
    bool step() { return ++steps_ <= MOST_PIECES; }
    /// Leaves a range out; false once too many are.
    bool leaveOut(qsizetype from, qsizetype to);
    /// What is left of a file of `size` bytes.
    std::vector<KeptBytes::Range> kept(qsizetype size) const;

private:
    int steps_ = 0;
    std::vector<KeptBytes::Range> left_;
};
