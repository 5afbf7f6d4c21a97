/*
 * Checks what the result screens show and how they react to touch: the count line, listings with
 * broken fields, photos of odd shapes, swipes against scrolls, and the ways to the details, the
 * filters and the map. Most tests feed a small JSON page straight to showPage(), so that each odd
 * value is in plain sight, and the others run a search on the test server. The last test needs no
 * list and calls the price badge and the image functions directly.
 */
#include "results/ListTest.h"

#include "customComponents/PriceAndTitle.h"
#include "platform/display/Image.h"
#include "support/TestPhotos.h"
#include "utils/ImageUtil.h"

using namespace TextConstants;
using testing::Contains;
using testing::ElementsAre;

TEST_F(ListTest, TheCountLineDescribesTheSearch)
{
    launch();
    auto& results = get<ResultsModel>();
    // The city wins over the region, SELECT() and an empty text count as not chosen, and a long
    // text is cut to 25 characters and an ellipsis. Markup such as <b> must appear as typed.
    for (const auto& [city, region, text, line] : std::vector<std::array<QString, 4>>{
             {"Киев", "Область", "<b>сад", "Киев | <b>сад | 1,234,567"},
             {SELECT(), "Область", "", "Область | 1,234,567"},
             {"", SELECT(), QString(500, 'w'), QString(25, 'w') + "… | 1,234,567"},
         }) {
        // The search fields are set before showPage(), since the line is checked right after the
        // screen opens.
        results.searchedCity = city;
        results.searchedRegion = region;
        results.searchedString = text;
        showPage(Record::parse(R"({"count":1234567,"results":[]})"));
        EXPECT_EQ(countLine(), line);
        EXPECT_FALSE(find<Label>("countLine").isElided());
    }
}

TEST_F(ListTest, ItemsAndDetailsShowWhatABrokenRecordHas)
{
    launch();
    server.inject({.kind = Kind::Answer, .targetContains = "garbled", .times = -1, .status = 200, .body = "no photo"});
    // Each record lacks a usable photo in another way: a body that is no image, an absent file, a
    // file URL, and an object where a list belongs.
    const Record page = Record::parse(R"({"count":4,"results":[
        {"id":1,"price":1234567,"currency":"USD","rooms":12,"address":"  <i>Киев","images":[{"url":"/garbled"}]},
        {"id":2,"price":999,"currency":"XXX","rooms":"null","images":[{"url":"/absent"}],"usercard":7},
        {"id":3,"price":null,"rooms":0,"address":null,"images":[{"url":"file:///etc/passwd"}]},
        {"images":{}}]})");
    // The phrase has 20 characters, so this address has 40,000.
    page["results"].at(3).set("address", QString("Очень длинный адрес ").repeated(2000));

    showPage(page);
    waitUntil([this] { return count("noImage") == 4; });
    EXPECT_THAT(texts(&item(0)), ElementsAre("1,234,567 $", "12"));
    // An unknown currency leaves the space after the price but no sign, and the text "null" is not
    // shown as a number of rooms.
    EXPECT_THAT(texts(&item(1)), ElementsAre("999 "));
    EXPECT_FALSE(holds(item(2), "roomsCount"));

    tap("listViewButton");
    // Rows show the price without separators and add the address, trimmed of its leading spaces
    // but with its tag as plain text.
    EXPECT_THAT(texts(&item(0)), ElementsAre("12", "1234567 $", "<i>Киев"));
    for (int index = 0; index < 4; ++index) {
        tap(item(index));
        auto& details = waitFor<DetailsView>();
        waitUntil([&] { return holds(details, "noImage"); });
        // None of the records has usable contact data, so the phone line has to appear with
        // nothing filled in.
        EXPECT_THAT(texts(&details), Contains(PHONE() + "  - "));
        EXPECT_EQ(texts(&details).contains("<i>Киев"), index == 0);
        back();
    }
}

TEST_F(ListTest, APhotoOfExtremeProportionsIsKeptNoLargerThanTheScreenNeeds)
{
    launch();
    for (const QSize size : {QSize(8, 60'000), QSize(60'000, 8)}) {
        // The fault has no end of its own, so the first photo would otherwise still be served in
        // the second round.
        server.clearFaults();
        const std::string file = testPhoto(size).toStdString();
        server.inject({.kind = Kind::Answer, .targetContains = "huge", .times = -1, .status = 200, .body = file});
        showPage(Record::parse(R"({"count":1,"results":[{"id":1,"images":[{"url":"/huge"}]}]})"));
        settle();
        tap(item(0));
        settle();
        EXPECT_EQ(count("photo"), 2);
        for (const Bitmap* bitmap : all<Bitmap>())
            EXPECT_LE(bitmap->pixels().sizeInBytes(), 4'000'000);
        back();
    }
}

TEST_F(ListTest, SwipesAndScrollsDoNotFight)
{
    launch();
    search(101, 110);
    ListingItem& card = item(2);
    const qreal position = list().scrollPosition();

    swipe(card);
    EXPECT_EQ(find("saveIndicatorSprite").x(), card.width() / 2);
    swipe(card, Qt::RightArrow);
    EXPECT_FALSE(has("saveIndicatorSprite"));
    // The strokes also sink by 12, and the list must not take that for scrolling.
    EXPECT_EQ(list().scrollPosition(), position);

    // A scroll that veers to the left stays a scroll, and the finger that stops a throw opens nothing.
    press({400, 500});
    // The first step goes 5 left and 40 up, which makes the touch a scroll. The later steps go
    // much further left but must not turn it into a swipe.
    for (const QPointF point : {QPointF(395, 460), QPointF(250, 420), QPointF(60, 380)}) {
        advance(16ms);
        move(point);
    }
    release({60, 380});
    advance(100ms);
    ASSERT_TRUE(list().isMoving());
    tapAt({240, 400});
    EXPECT_FALSE(list().isMoving());
    // The finger itself moved up by 120, so anything beyond that comes from the throw.
    EXPECT_GT(list().scrollPosition(), position + 120);
    EXPECT_FALSE(has("saveIndicatorSprite") || shows<DetailsView>());
}

TEST_F(ListTest, BackFromTheFiltersStartsTheListAgain)
{
    launch();
    search(101, 130);
    turnPage(ResultsList::End::Bottom);
    tap("filtersButton");
    EXPECT_EQ(title(), FILTERS());
    back();
    EXPECT_EQ(title(), FOR_SALE_RESULTS());
    // The second page loaded before is gone: the list starts with the first page alone.
    EXPECT_EQ(listed(), run(101, 110));
}

TEST_F(ListTest, AFailedMapRequestLeavesTheList)
{
    launch();
    for (const Screen screen : {Screen::ResultsView, Screen::ListResultsView}) {
        search(101, 110, screen);
        server.inject({.targetContains = "properties-on-map", .times = -1});
        tap("mapButton");
        waitForPopup(SEARCHING_FAILED());
        // search() clears the recorded requests, so the first one here belongs to this round.
        EXPECT_THAT(requests("GET", "properties-on-map").at(0).query, Contains(testing::Pair("search", "#needle")));
        EXPECT_EQ(listed(), run(101, 110));
        // The popup must be gone before the next round, which waits for the same text.
        waitForNoPopup();
    }
}

TEST_F(ListTest, ThePriceBadgeAndThePhotoOperations)
{
    launch();
    // Even the text "false" marks the listing as deleted, and the notice then takes the place of
    // the price.
    const Record missing = Record::parse(R"({"price":5,"missing_property":"false"})");
    auto* badge = stage().displayList().add<PriceAndTitle>(PriceAndTitle::widthFor(missing), 360, missing);
    EXPECT_THAT(texts(badge), ElementsAre(OBJECT_WAS_DELETED()));
    EXPECT_FALSE(find<Label>("price").isElided());

    const auto filled = [](QSize size, QColor color) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    };
    QImage framed = filled({400, 300}, Qt::white);
    // A picture that is white all over keeps its size instead of shrinking to nothing.
    EXPECT_EQ(ImageUtil::cropWhiteBorders(framed).size(), QSize(400, 300));
    framed.setPixelColor(10, 200, QColor(254, 254, 254));
    framed.setPixelColor(389, 20, Qt::transparent);
    // Nearly white and transparent pixels both count as content. They span x from 10 to 389 and y
    // from 20 to 200, which makes 380 by 181.
    EXPECT_EQ(ImageUtil::cropWhiteBorders(framed).size(), QSize(380, 181));

    // Only the middle square of a wide picture is kept, and here that is all blue.
    QImage wide = filled({400, 300}, Qt::blue);
    // The middle square covers x from 50 to 349, so the red columns lie just outside it and a cut
    // that is off by one would let red in.
    for (int y = 0; y < 300; ++y) {
        wide.setPixelColor(49, y, Qt::red);
        wide.setPixelColor(350, y, Qt::red);
    }
    // Converted first, so that the comparison is about pixels and not about the image format.
    EXPECT_EQ(ImageUtil::aspectFill(wide, {200, 200}).convertedTo(QImage::Format_ARGB32), filled({200, 200}, Qt::blue));
    // A quarter turn makes the red columns into rows, so the first pixel of row 49 is red, where
    // the unturned picture is blue.
    EXPECT_EQ(ImageUtil::rotateBitmapData(wide, 6).pixelColor(0, 49), QColor(Qt::red));
    // The transparent pixel set above must come out as white, not black.
    EXPECT_EQ(ImageUtil::renderFilters(framed).pixelColor(389, 20), QColor(Qt::white));
}
