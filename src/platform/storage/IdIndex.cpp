#include "platform/storage/IdIndex.h"

#include "platform/wiring/HandOver.h"
#include "platform/wiring/UncaughtErrors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <algorithm>

namespace {

/// What the main thread gives the reading at a time.
constexpr qint64 SLICE_NANOSECONDS = 2'000'000;
/// How often the reading looks at the time.
constexpr int ITEMS_BETWEEN_LOOKS = 4096;
/// Sorting up to this many takes well under a millisecond, so it is not worth a worker.
constexpr std::size_t SORTED_AT_ONCE = 16384;

} // namespace

IdIndex::IdIndex(std::function<void()> onWhole) : onWhole_(std::move(onWhole))
{
    slices_.setInterval(0);
    QObject::connect(&slices_, &QTimer::timeout, [this] { UncaughtErrors::guard([this] { readSlice(); }); });
}

void IdIndex::reset(const Record& ids)
{
    ++*generation_;
    list_ = ids;
    next_ = 0;
    reading_ = std::make_shared<std::vector<qint64>>();
    sorted_.reset();
    // A short list is whole before this returns.
    readSlice();
}

bool IdIndex::contains(qint64 id) const
{
    return sorted_ && std::ranges::binary_search(*sorted_, id);
}

void IdIndex::readSlice()
{
    QElapsedTimer slice;
    slice.start();
    // Indices, not iterators: the list may change between slices, and is then given again.
    for (int taken = 0; next_ < list_.size(); ++next_) {
        if (const Record held = list_.at(next_); !held.isNull())
            reading_->push_back(held.integer());
        if (++taken % ITEMS_BETWEEN_LOOKS == 0 && slice.nsecsElapsed() > SLICE_NANOSECONDS) {
            slices_.start();
            return;
        }
    }
    slices_.stop();
    list_ = {};
    sortAside();
}

void IdIndex::sortAside()
{
    auto ids = std::exchange(reading_, {});
    if (ids->size() <= SORTED_AT_ONCE) {
        std::ranges::sort(*ids);
        sorted_ = std::move(ids);
        return;
    }
    const int wanted = *generation_;
    QThreadPool::globalInstance()->start(handedOver([this, ids, wanted, generation = std::weak_ptr(generation_)] {
        std::ranges::sort(*ids);
        QMetaObject::invokeMethod(qApp, handedOver([this, ids, wanted, generation] {
                                      if (const auto current = generation.lock(); current && *current == wanted) {
                                          sorted_ = ids;
                                          UncaughtErrors::guard(onWhole_);
                                      }
                                  }),
                                  Qt::QueuedConnection);
    }));
}
