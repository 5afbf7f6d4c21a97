#include "views/DetailsView.h"

#include "platform/controls/VirtualList.h"
#include "utils/Metrics.h"
#include "views/components/DetailsComponent.h"
#include "views/components/DetailsPhotos.h"

void DetailsView::showListings(Record::Items listings, int index)
{
    const Metrics m;
    listings_ = std::move(listings);
    place<Quad>(m.belowHeader, Constants::WHITE);
    pager_ = named(add<VirtualList>(Qt::Horizontal, m.width, [this](int i) { return makePage(i); }), "detailsPager");
    pager_->setPaging(true);
    pager_->setReach(0);
    // It gets its size last: until then it builds nothing, so the first page is not built in vain.
    pager_->setCount(static_cast<int>(listings_.size()));
    pager_->shiftBy(index * pager_->pitch());
    pager_->setFrame(m.belowHeader);

    pager_->scrollComplete.listen(listeners, [this] { cameToRest(); });
    cameToRest();
}

std::unique_ptr<Sprite> DetailsView::makePage(int index)
{
    auto page = std::make_unique<DetailsComponent>(listings_[index]);
    if (page->photos) {
        // Leafing past the last photo of a gallery must not carry on into the next listing.
        page->photos->galleryToggled.listen(page->listeners, [this, index](bool isOpen) {
            pager_->setScrollEnabled(!isOpen);
            pager_->scrollToPage(index);
        });
    }
    return page;
}

void DetailsView::cameToRest()
{
    const int index = pager_->pageIndex();
    listingShown.fire(listings_[index]);

    auto* page = static_cast<DetailsComponent*>(pager_->itemAt(index));
    if (page == currentPage_ || !page->photos)
        return;
    if (currentPage_)
        currentPage_->photos->destroyImages();
    currentPage_ = page;
    page->photos->addImage();
}
