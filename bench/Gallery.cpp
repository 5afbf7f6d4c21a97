/*
 * Compares opening and swiping through a listing of 200 photos with the same run over 2. The
 * portal's photos are replaced before the application starts; the run then goes from the results
 * to the details and swipes one photo at a time. Moves, releases and waiting frames all pass
 * through one helper that keeps the longest work seen, while the memory peak spans the whole run.
 */
#include "ListingsApp.h"
#include "Measures.h"
#include "Report.h"
#include "platform/controls/VirtualList.h"
#include "support/TestPhotos.h"
#include "views/DetailsView.h"

using namespace Report;

namespace {

constexpr int FEW = 2;
constexpr int MANY = 200;
constexpr double MORE_FOR_MANY_PHOTOS = 50;
/// Enough for a swipe to settle and the photos it brings near to come.
constexpr int MOST_FRAMES_PER_SWIPE = 200;

struct Swiped {
    /// The longest main-thread work of a frame, in milliseconds.
    double longest;
    double peakMegabytes;
};

class Gallery : public ListingsApp {
public:
    // The query counts from 1 to `photos` and pairs each number with each listing: 2 photos for 20
    // listings make 40 rows. The count starts at 1 whatever the limit, so `photos` must be at
    // least 1.
    explicit Gallery(int photos)
        : ListingsApp([photos](portal::Server& server) {
              // Every listing, whichever the list shows first.
              server.execute("DELETE FROM photos; WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k "
                             "WHERE i < " +
                             std::to_string(photos) +
                             ") INSERT INTO photos (listing_id, caption) SELECT listings.id, 'Photo ' || i FROM "
                             "listings, k");
          }),
          photos_(photos)
    {
    }

    /// The first listing opened from the results, and its photos swiped from the first to the last.
    Swiped run()
    {
        Swiped swiped{};
        swiped.peakMegabytes = peakMegabytesDuring([&] {
            openResults();
            drawUntilIdle();
            measure([this] { tapAt({120, 400}); });
            waitFor<DetailsView>();
            settleMeasured();
            // The first photo is in view already, so 200 photos take 199 swipes.
            for (int page = 1; page < photos_; ++page)
                swipe();
            // Indexes start at 0. A swipe that turned no page leaves the index short, and the run
            // fails rather than report figures for fewer photos.
            if (strip().pageIndex() != photos_ - 1)
                throw std::runtime_error("The last photo was not reached");
        });
        swiped.longest = longest_;
        return swiped;
    }

private:
    // Searches only within the pager's current item, so that a strip of the same name on another
    // page is not taken.
    ScrollContainer& strip()
    {
        auto& pager = find<VirtualList>("detailsPager");
        const auto isStrip = [](const Sprite& sprite) { return sprite.objectName() == "photosContainer"; };
        return dynamic_cast<ScrollContainer&>(*findAll(isStrip, pager.itemAt(pager.pageIndex())).at(0));
    }

    /// A thumb's quick stroke leftwards over half the strip.
    void swipe()
    {
        const QPointF centre = centreOf(strip());
        // Half the stroke, which is a quarter of the strip. At a width of 400 the finger goes from
        // 100 right of the centre to 100 left of it, in 8 moves of 25.
        const qreal half = strip().width() / 4;
        press(centre + QPointF(half, 0));
        for (qreal x = half; x > -half; x -= half / 4)
            measure([this, centre, x, half] { move(centre + QPointF(x - half / 4, 0)); });
        measure([this, centre, half] { release(centre - QPointF(half, 0)); });
        settleMeasured();
    }

    // Draws measured frames until no tween runs and no work is under way. Reaching the limit
    // raises no error; the swipes simply go on from there.
    void settleMeasured()
    {
        for (int frame = 0; frame < MOST_FRAMES_PER_SWIPE && (get<FrameLoop>().isTweening() || isWorking()); ++frame)
            measure([] {});
    }

    void measure(const Action& action) { longest_ = std::max(longest_, frame(action).work); }

    int photos_;
    double longest_ = 0;
};

} // namespace

void measureGallery(const Effort&)
{
    // Each gallery is a temporary, so the first application and its portal are gone before the
    // second pair starts.
    const Swiped few = Gallery(FEW).run();
    const Swiped many = Gallery(MANY).run();
    const QString what = QString("while a listing of %1 photos is opened and swiped to its last").arg(MANY);
    const QString floor = QString("%1 photos").arg(FEW);
    row("longest main-thread work " + what, many.longest, few.longest, 16, "ms", floor);
    row("peak memory " + what, many.peakMegabytes, few.peakMegabytes, few.peakMegabytes + MORE_FOR_MANY_PHOTOS, "MB",
        floor);
}
