/*
 * Walks a signed-in user from the home screen through the results, details, gallery and edit form,
 * taking pictures on the way. Both tours rewrite rows of the test server's database before they
 * launch the app, so that the listings they open have known photos, texts and phones. From there a
 * step starts on the screen that the one before it left open, so none can be moved or dropped
 * without checking those after it.
 */
#include "results/ListTest.h"

#include "customComponents/ListingItem.h"

using namespace TextConstants;

TEST_P(Tour, ResultsFromHomeToGallery)
{
    // The tour counts on listing 100 standing first in the list with photos, and on the next one,
    // 30, having none. Scenes come from region ids modulo 6, so region 7 gives scene 1.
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
    // Has to be in place before the scroll to the end, which asks for page 2. While that answer is
    // held, the list can be pictured loading.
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

TEST_P(Tour, AListingShownWhole)
{
    constexpr int PHOTOS = 40;
    constexpr int PHONES = 12;
    QString description;
    // Adds numbered paragraphs until there are at least 5419 characters, with a line break after
    // the 7th, 14th and so on. The last paragraph may overshoot, and left(5419) below cuts the
    // text to that exact length.
    for (int paragraph = 1; description.size() < 5419; ++paragraph) {
        description +=
            QString("%1. Светлая квартира с видом на парк, рядом метро, школа и рынок; окна выходят во двор, "
                    "кухня 12 м², санузел раздельный, балкон застеклён, есть кладовая и место для машины. ")
                .arg(paragraph);
        if (paragraph % 7 == 0)
            description += '\n';
    }
    QStringList phones;
    for (int phone = 0; phone < PHONES; ++phone)
        phones.append(QString("\"38050%1\"").arg(1000000 + phone));
    // The texts go into the statement unescaped, so they must hold no apostrophe, and no percent
    // sign before a digit, which a later arg() could fill in. The recursive query counts k from 1
    // to 40 and makes a photo of each number.
    server.execute(QString("UPDATE listings SET updated = '2099-01-01', deal_type = 'sale', description = '%1', "
                           "phones = '[%2]' WHERE id = 100; DELETE FROM photos WHERE listing_id = 100;"
                           "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %3) "
                           "INSERT INTO photos (listing_id, scene, caption) SELECT 100, i % 6, 'Снимок ' || i FROM k")
                       .arg(description.left(5419), phones.join(','))
                       .arg(PHOTOS)
                       .toStdString());
    launchSignedIn();
    useLanguage();

    tapText(SALE().toUpper());
    tap("searchButton");
    waitFor<ResultsList>();
    tap(*find<ResultsList>("list").itemAt(0));
    settle();
    EXPECT_EQ(find<Label>("photosCount").text(), QString::number(PHOTOS));
    screenshot("whole-details");
    auto& scroller = find<ScrollContainer>("detailsScroller");
    scroller.scrollTo(scroller.maxScrollPosition() / 2);
    settle();
    screenshot("whole-description");
    scroller.scrollTo(0);
    tapText(PHONE() + ' ');
    settle();
    auto& phoneList = find<ScrollContainer>("phoneList");
    phoneList.scrollTo(phoneList.maxScrollPosition());
    // The number list scrolls inside the details, so it is moved to its own end first and then
    // brought into view by the outer scroller.
    scroller.reveal(phoneList);
    settle();
    screenshot("whole-contacts");

    scroller.scrollTo(0);
    settle();
    tap("photosContainer");
    auto& strip = find<ScrollContainer>("photosContainer");
    // Pages count from 0, so the 40th photo is on page 39.
    strip.scrollToPage(PHOTOS - 1);
    settle();
    screenshot("whole-gallery-last");
    back();
    back();

    // As the card of an own listing does, with the listing the search brought.
    get<ResultsModel>().currentResultObject = dynamic_cast<ListingItem&>(*find<ResultsList>("list").itemAt(0)).data;
    get<Navigator>().open(Screen::EditPropertyView, EDIT_PROPERTY());
    settle();
    auto& pictures = find<ScrollContainer>("pictureContainer");
    find<ScrollContainer>("form").reveal(pictures);
    pictures.scrollToPage(PHOTOS - 1);
    settle();
    screenshot("whole-edit-form-last");
}
