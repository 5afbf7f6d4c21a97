#include "results/ListTest.h"

using namespace TextConstants;

TEST_P(Tour, ResultsFromHomeToGallery)
{
    server.execute("UPDATE listings SET updated = '2099-01-01', deal_type = 'sale', rooms = 3 WHERE id IN (30, 100);"
                   "UPDATE listings SET price = 12345678, email = 'anna@example.com' WHERE id = 100;"
                   "DELETE FROM photos WHERE listing_id = 30;"
                   "INSERT INTO photos (listing_id, scene) SELECT 100, id % 6 FROM regions WHERE id < 10;"
                   "UPDATE photos SET caption = 'Вид с улицы' WHERE listing_id = 100;"
                   "DELETE FROM listings WHERE id = 46");
    launchSignedIn();
    useLanguage();
    const QSizeF screen = settings.windowSize;
    const auto swipeLeft = [&](qreal y) {
        drag({0.8 * screen.width(), y * screen.height()}, {0.2 * screen.width(), y * screen.height()});
    };

    tapText(SALE().toUpper());
    tap("searchButton");
    waitFor<ResultsList>();
    EXPECT_EQ(title(), FOR_SALE_RESULTS());
    screenshot("results-cards");
    swipeLeft(0.3);
    screenshot("results-cards-swiped");

    tap("listViewButton");
    screenshot("results-rows");
    swipeLeft(0.42);
    server.inject({.kind = portal::Fault::Kind::Hold, .targetContains = "page=2"});
    screenshot("results-rows-swiped");
    find<ResultsList>("list").scrollTo(1e6);
    advance(300ms);
    snapshot("results-loading");
    waitUntil([this] { return server.heldRequests() == 1; });
    server.release();

    tap("normalViewButton");
    tap(*find<ResultsList>("list").itemAt(0));
    screenshot("details");
    tapText(PHONE() + ' ');
    settle();
    find<ScrollContainer>("detailsScroller").scrollTo(1e6);
    screenshot("details-contacts");
    tap("photosContainer");
    screenshot("details-gallery");
    back();
    swipeLeft(0.8);
    screenshot("details-without-photos");
    EXPECT_TRUE(has("deleteBtn"));
    back();
    EXPECT_EQ(title(), FOR_SALE_RESULTS());

    ListenerSet owner;
    get<SavedListings>().openList(owner);
    screenshot("saved-listings");
    get<OwnListings>().openList(owner);
    settle();
    swipeLeft(0.3);
    screenshot("own-listings");
}
