#pragma once

#include "customComponents/ListingItem.h"
#include "events/LoadingEvent.h"
#include "platform/controls/VirtualList.h"

class Label;

/// The scrolling list of cards or rows. Listings come and go at both ends without moving what is in view.
class ResultsList : public VirtualList {
public:
    struct Look {
        qreal itemHeight;
        qreal gap;
        std::function<std::unique_ptr<ListingItem>(const Record& listing)> makeItem;

        template <class Item>
        static Look of(ListingItem::Flags flags = {})
        {
            return {Item::itemHeight(), Item::GAP,
                    [flags](const Record& listing) { return std::make_unique<Item>(listing, flags); }};
        }
    };
    enum class End { Top, Bottom };

    ResultsList(const Look& look, LoadingEvent::Ends ends);

    const Record::Items& listings() const { return listings_; }
    void insert(End end, const Record::Items& listings);
    void drop(End end, int number);

    /// Brings the busy sprite into view at an end. While it is there the list stands still and reports no end.
    void showLoading(End end);
    void setProgress(int percent);
    /// Takes the busy sprite away once listings have come between it and the view.
    void removeLoading();
    /// Lets the busy sprite slide out of view when nothing has come.
    void withdrawLoading();

    const LoadingEvent::Ends ends;

private:
    void layOut() override;
    void reportEnd();

    Record::Items listings_;
    Sprite* loadingSprite_ = nullptr;
    Label* loadingLabel_ = nullptr;
};
