/*
 * Maps positions in the joined ranges back to file offsets, and turns the stretches left out into
 * the ranges that remain.
 */
#include "platform/imaging/KeptBytes.h"

#include <algorithm>
#include <cstring>

KeptBytes::KeptBytes(const QByteArray& file) : KeptBytes(file, {{0, file.size()}}) {}

KeptBytes::KeptBytes(const QByteArray& file, std::vector<Range> kept) : file_(file), kept_(std::move(kept))
{
    for (const Range& range : kept_) {
        starts_.push_back(size_);
        size_ += range.to - range.from;
    }
}

qint64 KeptBytes::read(qint64 at, char* out, qint64 most) const
{
    qint64 copied = 0;
    // Finds the last range starting at or before `at`: with {0, 10} and {20, 30} kept, 12 lies 2
    // into the second, at file byte 22. A negative `at` wraps the index below, so nothing is
    // copied.
    auto range = std::upper_bound(starts_.begin(), starts_.end(), at);
    for (std::size_t i = std::size_t(range - starts_.begin()) - 1; i < kept_.size() && copied < most && at < size_;
         ++i) {
        const qint64 inside = at - starts_[i];
        const qint64 count = std::min(kept_[i].to - kept_[i].from - inside, most - copied);
        std::memcpy(out + copied, file_.constData() + kept_[i].from + inside, std::size_t(count));
        copied += count;
        at += count;
    }
    return copied;
}

bool KeptRanges::leaveOut(qsizetype from, qsizetype to)
{
    // Adjoining stretches merge, and so count once towards the limit.
    if (!left_.empty() && left_.back().to == from)
        left_.back().to = to;
    else
        left_.push_back({from, to});
    return std::ssize(left_) <= MOST_PIECES;
}

std::vector<KeptBytes::Range> KeptRanges::kept(qsizetype size) const
{
    std::vector<KeptBytes::Range> kept;
    qsizetype from = 0;
    // Needs the stretches in ascending order, as they were added.
    for (const KeptBytes::Range& left : left_) {
        if (left.from > from)
            kept.push_back({from, left.from});
        from = left.to;
    }
    // With everything left out, one empty range still remains.
    if (size > from || kept.empty())
        kept.push_back({from, size});
    return kept;
}
