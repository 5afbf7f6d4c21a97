#pragma once

#include "platform/storage/Record.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

/// The integers in a list of records, looked up at once. A long list is read a slice at a time and sorted on a worker,
/// so that a list of millions never holds the main thread; until it is whole, no id counts as held, and `onWhole` runs
/// when it is.
class IdIndex {
public:
    explicit IdIndex(std::function<void()> onWhole);
    IdIndex(const IdIndex&) = delete;
    IdIndex& operator=(const IdIndex&) = delete;

    /// Reads the ids that the list holds now; a list changed in place is given again.
    void reset(const Record& ids);
    bool contains(qint64 id) const;

private:
    void readSlice();
    void sortAside();

    std::function<void()> onWhole_;
    Record list_;
    int next_ = 0;
    std::shared_ptr<std::vector<qint64>> reading_;
    std::shared_ptr<const std::vector<qint64>> sorted_;
    QTimer slices_;
    /// Tells a late sort whether it is still wanted.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};
