#pragma once

#include "flows/Portal.h"

class Navigator;
class Popups;
struct ResultsModel;

/// Turns the portal's pages of saved entries, which hold nothing but links, into listings.
class SavedListings {
public:
    using OnListings = std::function<void(const Record::Items& listings)>;
    using OnEntry = std::function<void(int index)>;

    /// Fetches the first page behind a progress popup and opens the list on it, or says that there is nothing.
    void openList(ListenerSet& owner);
    /// The same without a screen change: `done` runs once the page is the results model's first page.
    void loadFirstPage(ListenerSet& owner, const Action& done);
    /// Whether a first page shows what the user has saved now.
    bool isCurrent(const Record& page) const;

    /// Listings asked for at once: enough to keep a link busy, few enough that other requests find room beside them.
    static constexpr int LISTINGS_AT_ONCE = 4;

    /// Fetches the listing of each entry, `LISTINGS_AT_ONCE` at a time, and hands them on in the entries' order. One
    /// that cannot be had becomes a placeholder.
    void walk(
        ListenerSet& owner, const Record& entries, OnListings done, OnEntry onEntry = [](int) {});

private:
    struct Walk;

    void getNext(ListenerSet& owner, const std::shared_ptr<Walk>& walk);

    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<Navigator> navigator_;
    Inject<UserModel> user_;
    Inject<ResultsModel> results_;
};
