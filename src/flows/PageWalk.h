#pragma once

#include "flows/Portal.h"

/// Follows the `next` links of a list to its end, one page after the other, and gathers the records of all pages.
/// Every page is asked for with the format variable, which is added where a link lacks it. Together the pages may
/// take no more than one answer may, and hold no more than `maxRecords` in `maxPages`; beyond that, or at a link
/// followed before, the walk stops.
struct PageWalk {
    /// As many as the longest list in use shows: a picker or a list of more would hold the screen for longer than a
    /// frame wherever it is read, and no account or place comes near it.
    static constexpr qsizetype MAX_RECORDS = 10'000;
    /// Those records in the portal's pages of ten. Pages of next to nothing would otherwise be walked for hours within
    /// the budget, each a request of its own.
    static constexpr qsizetype MAX_PAGES = 1'000;

    PortalRequest first;
    /// Makes the request for a `next` link, with whatever it needs besides the format variable.
    std::function<PortalRequest(const QString& link)> follow;
    /// Gets the records of all pages as one list, handed on rather than copied.
    std::function<void(const Record& records)> onDone;
    /// Gets the records of the pages before the one that failed.
    std::function<void(const Record::Items& records)> onFailure;
    /// Optional; runs after every page, and for the last one before `onDone`.
    Action onPage;
    /// Optional; gets the records gathered when the walk stops at a bound. Without it, that is a failure too.
    std::function<void(const Record& records)> onStopped;
    qsizetype maxRecords = MAX_RECORDS;
    qsizetype maxPages = MAX_PAGES;

    void start(ListenerSet& owner) const;
};
