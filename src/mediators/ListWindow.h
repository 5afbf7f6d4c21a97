#pragma once

#include "flows/Portal.h"

class Popups;
class ResultsList;
class SavedListings;
struct ResultsModel;

/// Pages through a list by its links, in both directions, keeping at most two pages in it. The results model also
/// keeps the listings that have scrolled off at the top.
class ListWindow {
public:
    /// Shows the results model's first page; everything that follows ends with `owner`.
    void open(ListenerSet& owner, ResultsList& list);

    bool hasNextPage() const { return !pages_.back().next.isEmpty(); }

private:
    struct Page {
        int size;
        QString next;
        /// How many listings the user had saved when the page came.
        int savedCount;
    };
    using OnPage = void (ListWindow::*)(const Record& page);

    void loadNext();
    void loadPrevious();
    void catchUp(const QString& link, int pagesLeft);
    void fetch(PortalRequest request, std::function<void(const Record& page)> onAnswer);
    /// Hands a page on once it holds listings, which a page of saved ones only points at.
    void resolve(Record page, OnPage onPage);
    void appendPage(const Record& page);
    void extendLastPage(const Record& page);
    void restorePage(const Record& page);
    int savedCount() const;
    int currentlyLoadedPage() const { return static_cast<int>(pages_.size()) - 1; }

    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<SavedListings> saved_;
    Inject<UserModel> user_;
    Inject<ResultsModel> results_;
    ListenerSet* owner_ = nullptr;
    ResultsList* list_ = nullptr;
    Record firstPage_;
    /// From the first page up to the last one in the list.
    std::vector<Page> pages_;
};
