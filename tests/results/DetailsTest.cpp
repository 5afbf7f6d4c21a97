/*
 * Opens listings from a search and works the details screen by gesture: the pager of listings, the
 * strip of photos within a page, the gallery, the contact lists and the long description. Most
 * tests set up server rows, launch, search, call `open()` and then compare what is shown with how
 * much is built or loaded. `settle()` lets the work finish, while a held request or a single
 * `step()` freezes it halfway, so the order of these calls is part of what is tested. Several
 * checks set limits on rows, photos, memory or time for very large input.
 */
#include "results/ListTest.h"

#include "platform/controls/List.h"
#include "platform/controls/TextColumn.h"
#include "platform/imaging/PicturePool.h"
#include "support/HeldTimer.h"
#include "support/Sanitizer.h"
#include "support/TestPhotos.h"
#include "views/HomeView.h"

using namespace TextConstants;
using testing::ElementsAre;

namespace {

/// The details of a list of listings, of which 101 has three photos and 102 one.
class DetailsTest : public ListTest {
protected:
    // Runs before each test body, so the photos are in place before any launch; a test may still
    // replace them.
    DetailsTest()
    {
        givePhotos(101, 3);
        givePhotos(102, 1);
    }

    // Waits for the screen but not for its photos, which lets a test watch them arrive.
    void open(int index)
    {
        tap(item(index));
        waitFor<DetailsView>();
    }

    /// A part of the page in view.
    template <class T = ScrollContainer>
    T& part(const QString& name)
    {
        // The search is kept to the current page because a neighbouring page may hold parts of the
        // same name. The reference cast throws if the part is not a `T`.
        auto& pager = find<VirtualList>("detailsPager");
        const auto isNamed = [&](const Sprite& sprite) { return sprite.objectName() == name; };
        return dynamic_cast<T&>(*findAll(isNamed, pager.itemAt(pager.pageIndex())).at(0));
    }

    // Looked up anew on each call, so it follows the pager from one listing to the next.
    ScrollContainer& strip() { return part("photosContainer"); }
    // Counts over the whole details view, so photos held by a neighbouring page would show up too.
    size_t photosHeld() { return count("photo", &waitFor<DetailsView>()); }
    // The arrow is the way the finger moves: left goes on to the next listing, right goes back to
    // the one before.
    void turnTo(Qt::ArrowType direction) { swipe(find("detailsPager"), direction); }
};

} // namespace

TEST_F(DetailsTest, StripPageAndPagerEachTakeTheirOwnGesture)
{
    // Gives 1200 characters of text, so that the page is long enough to scroll.
    server.execute("UPDATE listings SET description = hex(zeroblob(600)) WHERE id = 101");
    launch();
    search(101, 110);
    open(0);
    settle();
    EXPECT_EQ(find<Label>("photosCount").text(), "3");
    EXPECT_EQ(strip().pageIndex(), 0);

    swipe(strip());
    // Mostly vertical, so it must scroll the page and not turn a photo. The two swipes around it
    // account for the strip's move from 0 to 2, and the scroller's 30 comes from this drag.
    drag(centreOf(strip()), centreOf(strip()) + QPointF(-20, -45), 200ms, true);
    swipe(strip());
    EXPECT_EQ(strip().pageIndex(), 2);
    EXPECT_EQ(part("detailsScroller").scrollPosition(), 30);
    EXPECT_EQ(detailsId(), 101);

    // Past the last photo the swipe goes to the pager, and only the page in view holds photos.
    swipe(strip());
    settle();
    EXPECT_EQ(detailsId(), 102);
    EXPECT_TRUE(get<DetailsModel>().resultsObject.isSameAs(get<ResultsModel>().allResults[1]));
    // Listing 102 has one photo, so a single one left over from 101 would raise this count.
    EXPECT_EQ(photosHeld(), 1);

    turnTo(Qt::RightArrow);
    settle();
    EXPECT_EQ(photosHeld(), 2) << "the photo in view and the next";
    server.clearRequests();
    // Moves only 60 to the left, too little to turn the page, so the pager falls back to 101 and
    // nothing is loaded.
    drag({300, 600}, {240, 600}, 200ms, true);
    settle();
    EXPECT_EQ(detailsId(), 101);
    EXPECT_TRUE(server.requests().empty());

    back();
    EXPECT_FALSE(shows<DetailsView>());
    EXPECT_EQ(title(), FOR_SALE_RESULTS());
}

TEST_F(DetailsTest, PhotosComeAsTheirPagesNearAndNeverTakeTheStripFromTheUser)
{
    launch();
    search(101, 110);
    // Reads the address from the search results, so it can be called only after `search()`.
    const auto holdThirdPhoto = [this] {
        const QUrl third(get<ResultsModel>().allResults[0]["images"].at(2)["url"].text());
        server.inject({.kind = Kind::Hold, .targetContains = third.path().toStdString()});
    };
    holdThirdPhoto();
    open(0);
    // With the first photo in view, it and the second are loaded; the third is asked for only
    // after a swipe.
    waitUntil([this] { return photosHeld() == 2; });
    EXPECT_EQ(server.heldRequests(), 0) << "the third photo is two pages away";
    EXPECT_EQ(find<Label>("photosCount").text(), "3");
    swipe(strip());
    waitUntil([this] { return server.heldRequests() == 1; });
    EXPECT_EQ(strip().pageIndex(), 1);
    // Leaves the listing while its third photo is still held, so the answer arrives for a page no
    // longer in view. The one photo then counted belongs to 102.
    turnTo(Qt::LeftArrow);
    server.release();
    settle();
    EXPECT_EQ(photosHeld(), 1) << "a photo of a page that was left is dropped";

    // The first hold has been released, so the photo must be held again for the second visit.
    holdThirdPhoto();
    turnTo(Qt::RightArrow);
    settle();
    EXPECT_EQ(strip().pageIndex(), 0) << "a page shown again starts from its first photo";
    swipe(strip());
    waitUntil([this] { return server.heldRequests() == 1; });
    // The user is back on the first photo when the third arrives; the arrival must not move the
    // strip.
    swipe(strip(), Qt::RightArrow);
    server.release();
    settle();
    EXPECT_EQ(photosHeld(), 3);
    EXPECT_EQ(strip().pageIndex(), 0);
}

TEST_F(DetailsTest, PhotosTooLargeToDecodeShowAsNoImageAndCostNothing)
{
    // Each would be half a gigabyte decoded, from a file of a few hundred kilobytes.
    const std::string huge = plainPng({11000, 11000}).toHex().toStdString();
    // Replaces the data of all three photos of 101 and the one of 102, before the launch can load
    // any.
    server.execute("UPDATE photos SET jpeg = X'" + huge + "' WHERE listing_id IN (101, 102)");
    launch();
    // The growth is measured over the whole walk: result cards, strip, gallery and the next
    // listing.
    const double megabytes = peakGrowthMegabytes([this] {
        search(101, 110);
        settle();
        for (const int index : {0, 1})
            EXPECT_EQ(count("noImage", &item(index)), 1) << index;
        open(0);
        settle();
        // The photo in view and the next.
        EXPECT_EQ(count("noImage", &find("detailsPager")), 2);
        // A photo that cannot be shown still counts and keeps its place in the strip.
        EXPECT_EQ(find<Label>("photosCount").text(), "3");
        tap(strip());
        settle();
        EXPECT_TRUE(has("gallery"));
        back();
        turnTo(Qt::LeftArrow);
        settle();
        EXPECT_EQ(detailsId(), 102);
        EXPECT_EQ(photosHeld(), 0);
    });
    // At four bytes a pixel, 11000 by 11000 makes 484 million bytes, so decoding even one photo
    // would break this limit.
    EXPECT_LT(megabytes, 100);
    EXPECT_EQ(popupType(), "");
}

TEST_F(DetailsTest, APhotoWithoutAWebAddressKeepsNoOtherWaiting)
{
    launch();
    search(101, 110);
    // A photo address that works, borrowed from listing 102, to stand behind the unusable one.
    const QString url = get<ResultsModel>().allResults[1]["images"].at(0)["url"].text();
    // Each value is put into the JSON as it stands, so the strings bring their own quotes and null
    // does not.
    for (const char* unusable : {"null", R"("file:///etc/passwd")", R"("")"}) {
        showPage(Record::parse(QString(R"({"count":1,"results":[{"id":1,"images":[{"url":%1},{"url":"%2"}]}]})")
                                   .arg(unusable, url)
                                   .toUtf8()));
        const Duration start = clock().now();
        open(0);
        waitUntil([this] { return photosHeld() == 1; });
        // The good photo must not wait for the unusable one before it to time out.
        EXPECT_LT(clock().now() - start, 1s) << unusable;
        EXPECT_TRUE(has("photosCount")) << unusable;
        EXPECT_EQ(count("noImage", &find("detailsPager")), 1) << unusable;
        back();
        // The old pager must be gone before the next round, or that round could find it instead of
        // its own.
        waitUntil([this] { return !has("detailsPager"); });
    }
}

TEST_F(DetailsTest, TheGalleryKeepsToItsListingAndGivesTheBackKeyBack)
{
    launch();
    search(101, 110);
    open(0);
    settle();
    tap(strip());
    EXPECT_EQ(find<Label>("captionText").text(), "Photo 1");
    // One swipe more than the two needed to reach the third photo: the gallery must stop there and
    // not pass the swipe on to the pager, as the strip does.
    for (int i = 0; i < 3; ++i)
        swipe(strip());
    EXPECT_EQ(find<Label>("captionText").text(), "Photo 3");
    EXPECT_EQ(detailsId(), 101);

    back();
    EXPECT_FALSE(has("gallery"));
    // The strip keeps the photo reached in the gallery.
    EXPECT_EQ(strip().pageIndex(), 2);
    // A tap switches the gallery, so it opens, closes and opens again, and is left open for the
    // next step.
    for (const bool isOpen : {true, false, true}) {
        tap(strip());
        settle();
        EXPECT_EQ(has("gallery"), isOpen);
    }

    // Leaves the details with the gallery still open. A single step back must then reach the home
    // screen and not be spent on closing the gallery.
    tap("resultsBtn");
    back();
    EXPECT_TRUE(shows<HomeView>());
}

TEST_F(DetailsTest, ContactsOpenLinksThatTheirTextCannotExtend)
{
    // The email field tries to add a recipient and a body to the link, and ends with a comma and a
    // space.
    server.execute(R"(UPDATE listings SET phones = '["380501112233","380671112233"]',
                      email = 'a@example.com?bcc=spy@example.com&body=Hi, ' WHERE id = 101)");
    launch();
    search(101, 110);
    open(0);
    tapText(PHONE() + ' ');
    settle();
    tapRow("phoneList", 1);
    tapText(EMAIL() + ' ');
    settle();
    EXPECT_FALSE(has("phoneList"));
    // The comma separates entries, but the blank after it makes no second row.
    EXPECT_EQ(find<List>("emailList").count(), 1);
    tapRow("emailList", 0);
    // The characters `?`, `=` and `&` are escaped as %3F, %3D and %26, so everything stays part of
    // the address and no bcc or body field comes into being.
    EXPECT_THAT(links().opened,
                ElementsAre("tel:+380671112233", "mailto:a@example.com%3Fbcc%3Dspy@example.com%26body%3DHi"));
}

TEST_F(DetailsTest, EveryContactCanBeReachedAndOnlyThoseInViewAreBuilt)
{
    QStringList phones;
    // The index is padded to six digits, so the last entry, 199, becomes 380501000199.
    for (int i = 0; i < 200; ++i)
        phones.append(QString("\"380501%1\"").arg(i, 6, 10, QChar('0')));
    server.execute("UPDATE listings SET phones = '[" + phones.join(',').toStdString() + "]' WHERE id = 101");
    launch();
    search(101, 110);
    open(0);
    tapText(PHONE() + ' ');
    settle();
    auto& list = find<List>("phoneList");
    ASSERT_EQ(list.count(), 200);
    // Of the 200 entries only the rows around the view exist; the same limit is checked again at
    // the end of the list.
    EXPECT_LT(all<ListRow>(&list).size(), 10U);
    list.scrollTo(list.maxScrollPosition());
    settle();
    tapRow("phoneList", 199);
    EXPECT_THAT(links().opened, ElementsAre("tel:+380501000199"));
    EXPECT_LT(all<ListRow>(&list).size(), 10U);
}

TEST_F(DetailsTest, ALongDescriptionIsLaidOutInPiecesAndReadToItsLastWord)
{
    const QString words = QString("слово word ").repeated(3000) + "последние слова";
    server.execute("UPDATE listings SET description = '" + words.toStdString() + "' WHERE id = 101");
    launch();
    search(101, 110);
    open(0);
    auto& scroller = part("detailsScroller");
    auto& description = part<TextColumn>("description");
    // The column gives back the whole text, although only some of it is laid out.
    ASSERT_TRUE(description.text().startsWith(words));
    // Adds up the text of the labels that exist now, which is the cost the test limits.
    const auto laidOut = [&] {
        qsizetype characters = 0;
        for (const Label* label : all<Label>(&description))
            characters += label->text().size();
        return characters;
    };
    // However long the text, what is laid out at once is what a few screens hold.
    const qsizetype most = 8 * TextColumn::PIECE_CHARACTERS;
    EXPECT_LE(laidOut(), most);

    // Scrolled into the middle before every height is known: what is in view stays where it is as they are measured.
    scroller.scrollTo(scroller.maxScrollPosition() / 2);
    // A single frame, so that part of the text is still unmeasured; the assertion after it makes
    // sure of that, or the test would prove nothing.
    step(16ms);
    ASSERT_FALSE(description.isMeasured());
    const auto inView = [&](const Label* label) {
        return scroller.bounds().intersects(label->mapRectToItem(&scroller, label->bounds()));
    };
    const std::vector<Label*> built = all<Label>(&description);
    // Any piece in view will do as a mark. It is looked at again after settling, so it has to stay
    // built while the heights around it change.
    const auto shown = std::ranges::find_if(built, inView);
    ASSERT_NE(shown, built.end());
    const QPointF before = (*shown)->mapToScene({});
    settle();
    EXPECT_TRUE(description.isMeasured());
    EXPECT_EQ((*shown)->mapToScene({}), before);
    EXPECT_LE(laidOut(), most);

    scroller.scrollTo(scroller.maxScrollPosition());
    settle();
    const std::vector<Label*> atEnd = all<Label>(&description);
    const auto last =
        std::ranges::find_if(atEnd, [](const Label* label) { return label->text().contains("последние слова"); });
    ASSERT_NE(last, atEnd.end());
    // The whole last piece lies within the view, so the furthest scroll position takes in the full
    // measured height.
    EXPECT_TRUE(scroller.bounds().contains((*last)->mapRectToItem(&scroller, (*last)->bounds())));
    EXPECT_LE(laidOut(), most);
}

TEST_F(DetailsTest, FieldsOfAnyLengthTakeLessThanAFrameInTheListAndTheDetails)
{
    launch();
    Record page;
    // Fetches a real answer to use as a pattern, so that each round differs from it in one field
    // only.
    get<Portal>()
        .get(Constants::DATABASE_PROPERIES_URL)
        .withFormat()
        .send(
            owner, [&](const Record& answer) { page = answer; }, [] { ADD_FAILURE(); });
    waitUntil([&] { return !page.isNull(); });
    const QByteArray sound = page.toJson();
    // As long as an answer may hold them.
    constexpr auto LONGEST = static_cast<qsizetype>(Record::MAX_TEXT_BYTES);
    const QString digits(LONGEST, u'7');
    // The letter takes two bytes in UTF-8, so half as many fill the limit; the phone entry below
    // is 15 characters long.
    const QString letters(LONGEST / 2, u'ж');
    const QString phones = QString("+380501234567, ").repeated(LONGEST / 15);
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, Record>>{
             {"price", digits},
             {"address", letters},
             {"description", letters},
             {"usercard", Record::object({{"phone", phones}, {"email", letters}})},
         }) {
        SCOPED_TRACE(field);
        // Parsed afresh in each round, so the long field of the round before does not carry over.
        page = Record::parse(sound);
        page["results"].at(0).set(field, value);
        // Written out and read again, so the long value passes through the parser as a server's
        // answer would.
        page = Record::parse(page.toJson());
        qint64 longest = 0;
        // Keeps the longest of the four timed turns: showing the page, the frame after it, the
        // tap, and the frame after that.
        const auto timed = [&](const Action& action) {
            HeldTimer timer;
            action();
            longest = std::max(longest, timer.nsecsElapsed());
        };
        timed([&] { showPage(page); });
        timed([&] { step(16ms); });
        settle();
        // Worked out beforehand, so that finding the card is not counted in the time of the tap.
        const QPointF card = centreOf(item(0));
        timed([&] {
            press(card);
            release(card);
        });
        timed([&] { step(16ms); });
        settle();
        EXPECT_EQ(detailsId(), page["results"].at(0)["id"].integer());
        back();
        // A sanitizer slows the code down, so only the time limit is skipped there; the rest of
        // the round still runs.
        if (!IS_SANITIZED) {
            EXPECT_LT(longest, MOST_TURN_NS);
        }
    }
}

TEST_F(DetailsTest, EveryPhotoIsCountedAndReachedWhileOnlyThoseBesideTheViewAreHeld)
{
    constexpr int PHOTOS = 45;
    // Beside the page in view, one on either side and one more that has not yet been dropped.
    constexpr int MOST_HELD = 4;
    // Takes the place of the three photos given by the fixture, as the count of exactly 45 shows.
    givePhotos(101, PHOTOS);
    launch();
    search(101, 110);
    open(0);
    settle();
    EXPECT_EQ(find<Label>("photosCount").text(), QString::number(PHOTOS));
    // Asks for every index and counts those that have an item, because the strip's own count
    // includes pages that are not built.
    const auto built = [this] {
        auto& photos = dynamic_cast<VirtualList&>(strip());
        int found = 0;
        for (int index = 0; index < photos.count(); ++index)
            found += photos.itemAt(index) ? 1 : 0;
        return found;
    };

    tap(strip());
    settle();
    ASSERT_TRUE(has("gallery"));
    for (int page = 1; page < PHOTOS; ++page) {
        swipe(strip());
        // Checked after each swipe without settling, so pages, picture jobs and photos must stay
        // within the limit while loading is under way.
        EXPECT_LE(built(), MOST_HELD) << page;
        EXPECT_LE(get<PicturePool>().jobs(), static_cast<std::size_t>(MOST_HELD)) << page;
        EXPECT_LE(photosHeld(), static_cast<std::size_t>(MOST_HELD)) << page;
    }
    settle();
    EXPECT_EQ(strip().pageIndex(), PHOTOS - 1);
    EXPECT_EQ(find<Label>("captionText").text(), QString("Photo %1").arg(PHOTOS));
    EXPECT_EQ(count("photo", dynamic_cast<VirtualList&>(strip()).itemAt(PHOTOS - 1)), 1U);
    EXPECT_EQ(detailsId(), 101);
}

TEST_F(DetailsTest, AThousandPhotosAreCountedAndCostNoMoreThanAFew)
{
    // The recursive query numbers 1 to 1000 and adds one row for each, which spares a thousand
    // separate inserts.
    server.execute("DELETE FROM photos WHERE listing_id = 101; WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                   "FROM k WHERE i < 1000) INSERT INTO photos (listing_id, caption) SELECT 101, 'Photo' FROM k");
    launch();
    search(101, 110);
    settle();
    // Forgets the requests made for the result cards, so that only those of the details are
    // counted.
    server.clearRequests();
    open(0);
    settle();
    EXPECT_EQ(find<Label>("photosCount").text(), "1000");
    EXPECT_EQ(photosHeld(), 2U);
    EXPECT_EQ(requests("GET", "/photos/").size(), 2U) << "the photo in view and the next";
}

TEST_F(DetailsTest, TheHeaderOffersWhatFitsTheListingShown)
{
    launchSignedIn();
    // Ids 22 to 50 make 29 listings and take in the user's own up to 23, the saved 24 to 47, and
    // others from 48.
    search(22, 50);
    turnPage(ResultsList::End::Bottom);
    turnPage(ResultsList::End::Bottom);
    const auto offer = [this] { return has("savePropertyBtn") ? "save" : has("deleteBtn") ? "remove" : "nothing"; };
    auto& details = get<DetailsModel>();

    for (const bool isFromMap : {false, true}) {
        // One id of each kind: 23 is the user's own, 24 is saved, 48 is neither, and 999 is not
        // among the results.
        for (const auto& [id, expected] : {std::pair(23, "nothing"), {24, "remove"}, {48, "save"}, {999, "save"}}) {
            // Not one of the list's own records: it has to be found by its id.
            const Record listing = Record::object({{"id", id}});
            // The record goes into one of two places, depending on whether it was chosen in the
            // list or on the map, and the flag says which.
            details = {isFromMap ? Record() : listing, isFromMap ? listing : Record(), isFromMap};
            get<EventDispatcher>().dispatch(PopUpEvent::SHOW_DETAILS_COMPONENT);
            EXPECT_EQ(detailsId(), id);
            EXPECT_STREQ(offer(), expected) << id;
            // From the map, or for an id the list does not hold, the listing stands alone;
            // otherwise the pager covers all 29 results.
            EXPECT_EQ(find<VirtualList>("detailsPager").count(), isFromMap || id == 999 ? 1 : 29);
        }
    }
}

TEST_F(DetailsTest, TheyGoWithTheirListWhenALateAnswerChangesTheScreen)
{
    launch();
    search(47, 49, Screen::ListResultsView);
    tap(item(0));
    // Opened through the navigator and not by a tap, as an answer would do while the details are
    // still shown.
    get<Navigator>().open(Screen::AboutView);
    EXPECT_FALSE(shows<DetailsView>());
    back();
    EXPECT_TRUE(has("list"));
}
