/*
 * Holds the listings behind a virtual list and lets pages be added or dropped at either end.
 * Reaching an end dispatches the event for it. `showLoading` then puts a loading row beyond the
 * items and locks scrolling; `setProgress` needs that row, and `removeLoading` or
 * `withdrawLoading` ends it.
 */
#include "customComponents/ResultsList.h"

#include "customComponents/BusyIndicator.h"
#include "customComponents/Styles.h"

namespace {

constexpr Duration LOADING_SLIDE = 200ms;
/// Items are built this many viewports ahead, so that their photos are there before they are.
constexpr qreal REACH = 2;

} // namespace

ResultsList::ResultsList(const Look& look, LoadingEvent::Ends ends)
    : VirtualList(
          Qt::Vertical, look.itemHeight, [this, look](int index) { return look.makeItem(listings_[index]); }, look.gap),
      ends(ends)
{
    setAccessible(QAccessible::List);
    scrolled.listen(listeners, [this] { reportEnd(); });
}

void ResultsList::insert(End end, const Record::Items& listings)
{
    const int number = static_cast<int>(listings.size());
    // The listings change before the list hears of it, because items are built from `listings_` by
    // index.
    listings_.insert(end == End::Top ? listings_.begin() : listings_.end(), listings.begin(), listings.end());
    end == End::Top ? spliceFront(number) : setCount(count() + number);
}

void ResultsList::drop(End end, int number)
{
    // `number` must not exceed the listings held. Of 60, dropping 20 at the bottom removes 40 to
    // 59; at the top, the former 20 becomes 0.
    const auto first = end == End::Top ? listings_.begin() : listings_.end() - number;
    listings_.erase(first, first + number);
    end == End::Top ? spliceFront(-number) : setCount(count() - number);
}

void ResultsList::showLoading(End end)
{
    // It is lower than any item, so even a page of one listing fills the place where it stood.
    const Metrics m;
    const qreal spinner = BusyIndicator::defaultDiameter();
    const QRectF room(0, 0, m.width, 1.25 * m.header);
    // Spinner and label are centred as one block. With a spinner of 40 and a font of 16, the
    // spinner reaches from 28 above the centre to 12 below, and the label from there to 28 below.
    const QRectF label = centredIn(room, {m.width / 4, m.font}).translated(0, spinner / 2);
    loadingSprite_ = named(content->place<Sprite>(room), "loadingSprite");
    loadingSprite_->add<BusyIndicator>(room.center() - QPointF(0, m.font / 2))->setOpacity(0.8);
    loadingLabel_ = loadingSprite_->place<Label>(label, "0%", Styles::text(Constants::DARK_GREY).centred());
    named(loadingLabel_, "loadingLabel");

    if (end == End::Top) {
        content->putAfter(track, loadingSprite_);
        // The row above pushes the track down; scrolling by the same length keeps the items in
        // view where they are.
        shiftBy(track->y());
    }
    setScrollEnabled(false);
    reveal(*loadingSprite_, LOADING_SLIDE);
}

void ResultsList::setProgress(int percent)
{
    loadingLabel_->setText(QString::number(std::min(percent, 100)) + '%');
}

void ResultsList::removeLoading()
{
    // Read before the row goes, as the track moves up with its removal. It is 0 if the row stood
    // below.
    const qreal roomAbove = track->y();
    loadingSprite_->dispose();
    shiftBy(-roomAbove);
    // Cleared after the shift, so that `reportEnd` stays silent if the shift fires `scrolled`.
    loadingSprite_ = nullptr;
    setScrollEnabled(true);
}

void ResultsList::withdrawLoading()
{
    // Slides back to the nearest position that shows items only. With a track from 0 to 1000 and a
    // view of 400, 660 becomes 600; with a row of 60 above the track, 0 becomes 60. The row is
    // removed once the slide is complete.
    scrollTo(std::max(track->y(), std::min(scrollPosition(), track->bottom() - height())), LOADING_SLIDE);
    scrollComplete.listen(loadingSprite_->listeners, [this] { removeLoading(); });
}

void ResultsList::layOut()
{
    setReach(REACH * height());
    VirtualList::layOut();
}

void ResultsList::reportEnd()
{
    // One load at a time, and none for a list that fits its view, which would be at both ends at
    // once.
    if (loadingSprite_ || maxScrollPosition() == 0)
        return;
    if (scrollPosition() >= maxScrollPosition())
        events().dispatch(ends.bottom);
    else if (scrollPosition() <= 0)
        events().dispatch(ends.top);
}
