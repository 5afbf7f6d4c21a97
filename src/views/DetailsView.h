#pragma once

#include "platform/display/View.h"
#include "platform/storage/Record.h"

#include <QPointer>

class DetailsComponent;
class VirtualList;

/// The details of a run of listings, a page each, over the screen that lists them. Only the pages in and next to the
/// view exist, and only the one shown last holds photos.
class DetailsView : public View {
public:
    void showListings(Record::Items listings, int index);

    /// The pager has come to rest on that listing.
    Signal<const Record&> listingShown;

private:
    std::unique_ptr<Sprite> makePage(int index);
    void cameToRest();

    Record::Items listings_;
    VirtualList* pager_ = nullptr;
    QPointer<DetailsComponent> currentPage_;
};
