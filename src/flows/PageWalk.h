#pragma once

#include "flows/Portal.h"

/// Follows the `next` links of a list to its end, one page after the other, and gathers the records of all pages.
/// Every page is asked for with the format variable, which is added where a link lacks it. Together the pages may
/// take no more than one answer may; beyond that the walk fails.
struct PageWalk {
    PortalRequest first;
    /// Makes the request for a `next` link, with whatever it needs besides the format variable.
    std::function<PortalRequest(const QString& link)> follow;
    /// Gets the records of all pages as one list, handed on rather than copied.
    std::function<void(const Record& records)> onDone;
    /// Gets the records of the pages before the one that failed.
    std::function<void(const Record::Items& records)> onFailure;
    /// Optional; runs after every page, and for the last one before `onDone`.
    Action onPage;

    void start(ListenerSet& owner) const;
};
