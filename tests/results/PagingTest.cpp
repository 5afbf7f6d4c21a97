/*
 * Checks how a result list loads further pages when it is dragged against an end, and what becomes
 * of it when a page is slow, broken, empty, late or huge. The tests start from a search that
 * yields ten listings to a page, or hand a made-up page to the models. Where the server has to
 * misbehave, a fault is injected before the push that causes the request. The outcome is read from
 * the ids listed, those kept in ResultsModel and the requests recorded.
 */
#include "results/ListTest.h"
#include "support/HostileAnswers.h"

using namespace TextConstants;
using End = ResultsList::End;
using testing::Each;
using testing::Field;
using testing::IsEmpty;

namespace {

/// The searches' lists, as cards and as rows.
class PagingTest : public ListTest, public testing::WithParamInterface<Screen> {
protected:
    /// Where on the screen the item of that listing is.
    qreal placeOf(qint64 id)
    {
        for (const ListingItem* item : all<ListingItem>()) {
            if (item->data["id"].integer() == id)
                return centreOf(*item).y();
        }
        // Throwing ends the test here, where a made-up coordinate could pass for a real place.
        throw std::runtime_error("The item is not built");
    }

    /// Loads a page slowly, and expects the listing that was in view meanwhile to stay exactly where it is.
    void turnPageInPlace(End end, qint64 inView)
    {
        // Holding the answer keeps the list loading until release(), so that it can be measured
        // and dragged in between.
        server.inject({.kind = Kind::Hold, .targetContains = "needle"});
        pushTo(end);
        waitUntil([this] { return server.heldRequests() == 1; });
        advance(300ms);
        const qreal place = placeOf(inView);
        // The loading sprite must let touches through to the list.
        EXPECT_EQ(stage().hitTest(centreOf(find("loadingSprite"))), &list());

        // This drag leads away from the end and must not move the list while it loads: the place
        // read before it has to match exactly once the page is in.
        drag(centreOf(list()), centreOf(list()) + QPointF(0, end == End::Top ? -100 : 100));
        server.release();
        settle();
        EXPECT_FALSE(has("loadingSprite"));
        EXPECT_EQ(placeOf(inView), place);
    }
};

INSTANTIATE_TEST_SUITE_P(Lists, PagingTest, testing::Values(Screen::ResultsView, Screen::ListResultsView),
                         [](const auto& test) { return test.param == Screen::ResultsView ? "Cards" : "Rows"; });

} // namespace

TEST_P(PagingTest, KeepsTwoPagesAndNeverJumps)
{
    launchSignedIn();
    // These 31 listings make the pages 101 to 110, 111 to 120, 121 to 130 and a last one with 131
    // alone.
    search(101, 131, GetParam());
    turnPageInPlace(End::Bottom, 110);
    // There is nothing before the first page, so this push must load nothing.
    turnPage(End::Top);
    EXPECT_EQ(listed(), run(101, 120));

    turnPageInPlace(End::Bottom, 120);
    turnPageInPlace(End::Bottom, 130);
    turnPage(End::Bottom);
    // The list holds two pages at a time: the third page pushes out the first and the fourth the
    // second, while allResults still has all that was loaded.
    EXPECT_EQ(listed(), run(121, 131));
    EXPECT_EQ(idsOf(get<ResultsModel>().allResults), run(101, 131));

    turnPageInPlace(End::Top, 121);
    // Without 103 the portal's first page becomes 101, 102 and 104 to 111, but 111 is in the list
    // already. It must appear once, 103 stays listed, and 101 takes its new price.
    server.execute("DELETE FROM listings WHERE id = 103; UPDATE listings SET price = 7 WHERE id = 101");
    turnPageInPlace(End::Top, 111);
    EXPECT_EQ(listed(), run(101, 120)) << "pages that have shifted on the portal must not repeat a listing";
    // Paging back up also cuts the model's results down to the two pages shown, which is why page
    // 3 is requested again below.
    EXPECT_EQ(idsOf(get<ResultsModel>().allResults), run(101, 120));
    EXPECT_EQ(item(0).data["price"].integer(), 7);
    EXPECT_TRUE(item(0).data.isSameAs(get<ResultsModel>().allResults[0]));

    turnPage(End::Bottom);
    std::string pages;
    for (const portal::Request& request : requests("GET", "needle"))
        pages += request.query.contains("page") ? request.query.find("page")->second : "1";
    EXPECT_EQ(pages, "234213");
    // The user is signed in, yet none of the requests recorded since the search may carry an
    // authorization.
    EXPECT_THAT(server.requests(), Each(Field(&portal::Request::authorization, IsEmpty())));
}

TEST_F(ListTest, AFingerThatStaysDownScrollsOnIntoTheNewPage)
{
    launch();
    search(101, 130);
    const qreal end = list().maxScrollPosition();
    // With 20 left to scroll, the finger's 60 upwards take it 40 past the end, and the page loads
    // while it is still down.
    list().scrollTo(end - 20);
    press({240, 700});
    move({240, 640});
    settle();
    ASSERT_EQ(listed(), run(101, 120));

    // Read only now, because the new page may have changed the position. The next 200 of the same
    // touch must then count in full.
    const qreal position = list().scrollPosition();
    move({240, 440});
    EXPECT_EQ(list().scrollPosition(), position + 200);
    release({240, 440});
}

TEST_F(ListTest, APageThatFailsOrIsEmptyLeavesTheListUsable)
{
    struct Case {
        portal::Fault fault;
        size_t attempts;
        bool isReported;
    };
    launch();
    search(101, 130);
    const std::string next = get<ResultsModel>().resultsObject["next"].text().toStdString();
    // A well-formed page without results that still names a next one. It must be asked for once
    // and raise no popup.
    const std::string emptyPage = R"({"results":[],"next":")" + next + "\"}";
    // The attempts are requests in all: a 503 or an unreadable body is tried six times, a 404 or
    // an empty page once.
    std::vector<Case> cases{
        {{.kind = Kind::Answer, .status = 503}, 6, true},
        {{.kind = Kind::Answer, .status = 404}, 1, true},
        {{.kind = Kind::Answer, .status = 200, .body = "<html>"}, 6, true},
        {{.kind = Kind::Answer, .status = 200, .body = emptyPage}, 1, false},
    };
    // Too large is too large however often it is asked for.
    for (const HostileAnswer& oversized : oversizedAnswers(emptyPage))
        cases.push_back({oversized.fault, 1, true});
    // Each case is copied, so the changes to fault below leave the vector as it is.
    for (auto [fault, attempts, isReported] : cases) {
        // Cut to 60 characters, as an oversized body would swamp the message.
        SCOPED_TRACE(std::to_string(fault.status) + fault.body.substr(0, 60));
        fault.targetContains = "needle";
        fault.times = -1;
        server.inject(fault);
        pushTo(End::Bottom);
        waitUntil([this] { return !has("loadingSprite"); });
        EXPECT_EQ(popupText(), isReported ? AN_ERROR_OCCURED() : "");
        waitForNoPopup();
        EXPECT_EQ(requests("GET", "needle").size(), attempts);
        EXPECT_EQ(listed(), run(101, 110));
        server.clearFaults();
        server.clearRequests();
    }
    // After all those failures the same push must still bring the second page.
    turnPage(End::Bottom);
    EXPECT_EQ(listed(), run(101, 120));
}

TEST_F(ListTest, OnlyAPageOfSavedEntriesIsWalked)
{
    launch();
    search(101, 130);
    // Nothing in this page says "address", and yet it holds a listing.
    server.inject({.kind = Kind::Answer,
                   .targetContains = "needle",
                   .status = 200,
                   .body = R"({"count":11,"next":null,"previous":null,"results":[{"id":999,"price":5}]})"});
    turnPage(End::Bottom);
    EXPECT_EQ(listed().back(), 999);
    // The page itself is the one request allowed; record 999 must not cause another.
    EXPECT_EQ(requests("GET", "mobile_api").size(), 1);
}

TEST_F(ListTest, APageThatComesAfterLeavingChangesNothing)
{
    launch();
    search(101, 130);
    server.inject({.kind = Kind::Hold, .targetContains = "needle"});
    pushTo(End::Bottom);
    waitUntil([this] { return server.heldRequests() == 1; });
    tap("listViewButton");
    server.release();
    settle();
    // The late answer must reach neither the new screen's list nor the model, and the page can
    // still be loaded afterwards.
    EXPECT_EQ(listed(), run(101, 110));
    EXPECT_EQ(idsOf(get<ResultsModel>().allResults), run(101, 110));
    turnPage(End::Bottom);
    EXPECT_EQ(listed(), run(101, 120));
}

TEST_F(ListTest, AHugeFirstPageBuildsOnlyWhatIsNearTheView)
{
    launch();
    Record::Items listings;
    for (int id = 1; id <= 10'000; ++id) {
        const Record photo = Record::object({{"url", QString("/photos/%1.jpg").arg(id % 100 + 1)}});
        listings.push_back(Record::object({{"id", id}, {"images", Record::list({photo})}}));
    }
    showPage(Record::object({{"count", 10'000}, {"results", Record::list(listings)}}));
    settle();
    // Indexes start at 0 and ids at 1, so item 9,000 is the listing with id 9,001.
    tap(item(9'000));
    settle();
    EXPECT_EQ(detailsId(), 9'001);
    EXPECT_EQ(count("detailsScroller"), 1);
    EXPECT_LT(all<ListingItem>().size(), 12);
    EXPECT_LT(requests("GET", "/photos/").size(), 20);
}

TEST_F(ListTest, APageLongerThanAnyInUseListsItsFirstTenThousand)
{
    launch();
    Record::Items listings;
    for (int id = 1; id <= 10'001; ++id)
        listings.push_back(Record::object({{"id", id}}));
    showPage(Record::object({{"count", 10'001}, {"results", Record::list(listings)}}));
    settle();
    // One listing more than the limit: the last is dropped from both the list and the model.
    EXPECT_EQ(list().count(), 10'000);
    EXPECT_EQ(get<ResultsModel>().allResults.size(), 10'000U);
}
