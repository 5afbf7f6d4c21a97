/*
 * Drives the forms for adding and editing a listing through the running application, against a
 * portal server that the tests query, change and make fail. A test signs in with prepared photo
 * sources, fills a form by tapping and typing, and then compares the popup, the requests that
 * arrived and the rows in the database. Listing 1 is the usual subject of the edit form, and the
 * user's count of listings starts at 23. Popups and answers arrive later, so steps are separated
 * by waits; a tap sent too early would meet the wrong screen.
 */
#include "support/AppTest.h"

#include "Constants.h"
#include "PendingPhotos.h"
#include "customComponents/ChoiceRow.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/PhoneRows.h"
#include "customComponents/PhotoTile.h"
#include "customComponents/ResultItem.h"
#include "flows/Navigator.h"
#include "flows/Portal.h"
#include "models/FiltersModel.h"
#include "models/GameModel.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "models/constants/C_PopupMessageType.h"
#include "platform/controls/Button.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/imaging/PicturePool.h"
#include "support/ListingSteps.h"
#include "support/ProcessorTimer.h"
#include "support/TestPhotos.h"
#include "views/AddPropertyView.h"
#include "views/EditPropertyView.h"
#include "views/ListScreens.h"
#include "views/ProfileView.h"

#include <QDir>

using namespace ListingSteps;
using namespace TextConstants;
using testing::ElementsAre;
using Kind = portal::Fault::Kind;

namespace {

// The upright size. The orientation given to testPhoto changes how a photo is stored, not how
// large it should come out.
constexpr QSize PHOTO(400, 300);

Devices withPhotos(const QByteArrayList& camera, const QByteArrayList& roll = {})
{
    return {.camera = std::make_unique<FakePhotoSource>(camera), .cameraRoll = std::make_unique<FakePhotoSource>(roll)};
}

} // namespace

class Publish : public AppTest {
protected:
    /// The body of the last create or update.
    Record sentBody()
    {
        // The listing travels as JSON in the form field "_content". Before anything is sent the
        // result is a null record, which lets a test wait for the first body. The field itself is
        // taken for granted, so a matching request without it would break here.
        const auto sent = requests("POST", "/properties/");
        return sent.empty() ? Record() : Record::parse(sent.back().form.find("_content")->second.c_str());
    }

    /// "file name: caption" of every upload.
    std::vector<std::string> uploads()
    {
        std::vector<std::string> found;
        // The question mark picks out the uploads. Deleting a photo is also a POST under
        // properties-images, but with the photo's id in the path.
        for (const portal::Request& request : requests("POST", "properties-images/?"))
            found.push_back(request.fileName + ": " + request.form.find("caption")->second);
        return found;
    }

    /// Decoded photos, not the pictures that are drawn from the application's own artwork.
    std::size_t photosHeld(Sprite& within)
    {
        return findAll(
                   [](Sprite& sprite) {
                       // A RenderedBitmap passes the first cast too, so it has to be ruled out by
                       // the second.
                       return dynamic_cast<Bitmap*>(&sprite) && !dynamic_cast<RenderedBitmap*>(&sprite);
                   },
                   &within)
            .size();
    }

    long long ownListings() { return server.queryNumber("SELECT count(*) FROM listings WHERE owner_id = 1"); }
    QString value(const QString& row) { return find<ChoiceRow>(row).value(); }
    QString text(const QString& field) { return find<CustomTextInputField>(field).text(); }

    void apply()
    {
        // Two buttons share this name: the form's own, which opens a question, and the one that
        // confirms it. Without the wait between them the second tap could hit the form again.
        tap("applyButton");
        waitForPopup(ARE_YOU_SURE_TO_EDIT());
        tap("applyButton");
    }

    /// Opens the edit form on listing 1 as the SQL leaves it.
    void edit(const std::string& changes)
    {
        // The argument goes into the statement as it is, so it has to be a valid SET list, such as
        // "price = 1, rooms = NULL".
        server.execute("UPDATE listings SET " + changes + " WHERE id = 1");
        // The answer is delivered only while this owner exists, so the request has to settle
        // before the function returns. It also has to settle before the form opens, because the
        // form shows the listing that the answer puts into the model.
        ListenerSet owner;
        get<Portal>()
            .get("/mobile_api/properties/1/")
            .expecting(Shapes::identified)
            .send(
                owner, [this](const Record& listing) { get<ResultsModel>().currentResultObject = listing; }, [] {});
        settle();
        get<Navigator>().open(Screen::EditPropertyView);
        settle();
    }
};

TEST_F(Publish, AListingIsCreatedWithPhotosFoundEditedAndDeleted)
{
    launchSignedIn(portal::DEMO_EMAIL,
                   withPhotos({testPhoto(PHOTO, 6), testPhoto(PHOTO, 3)}, {testPhoto({10, 10}), testPhoto(PHOTO, 8)}));
    openAddForm(*this);
    tap("completeButton");
    EXPECT_EQ(popupText(), FILL_ALL_FIELDS());
    // This user already has phone numbers, so the form offers no field for one. Further down they
    // are sent as they stand in the user's record.
    EXPECT_FALSE(has("phone0"));
    fillAddForm(*this, "Киев");
    addPhoto(*this, "takeAPhotoButton", "Фасад");
    addPhoto(*this, "browsePictures", "лишнее");
    // The newest tile comes first, so this takes away the picture that was just added. The uploads
    // are numbered without a gap afterwards: 0, 1 and 2.
    tap(*all<PhotoTile>().front()->deleteButton);
    addPhoto(*this, "browsePictures", "Кухня «люкс»");
    // The roll was given two pictures and both have been picked, so this third request brings
    // none. Its caption must not turn up among the uploads.
    addPhoto(*this, "browsePictures", "cancelled");
    addPhoto(*this, "takeAPhotoButton", "");
    tap("completeButton");
    waitForPopup(PROPERTY_ADDED());

    EXPECT_TRUE(shows<ProfileView>());
    // One more than the 23 at the start, and read from what is stored on the device, not from the
    // server.
    EXPECT_EQ(stored("savedUser")["ownedProperties"].size(), 24);
    const Record body = sentBody();
    EXPECT_GT(body["phones"].size(), 0);
    EXPECT_EQ(body["phones"].toJson(), get<UserModel>().userInformation()["phones"].toJson());
    for (const auto& [key, expected] : {std::pair("addr_street", "Абрикосовая"),
                                        {"addr_house", "7"},
                                        {"addr_city", "Киев"},
                                        {"rooms", "4"},
                                        {"deal_type", "sale"},
                                        {"property_type", "house"},
                                        {"currency", "EUR"},
                                        {"price", "99000"},
                                        {"description", "Дом с садом & \"баней\" 100%\nВторая строка"}})
        EXPECT_EQ(body[key].text(), expected);
    EXPECT_THAT(uploads(), ElementsAre("0_01.jpg: Фасад", "1_01.jpg: Кухня «люкс»", "2_01.jpg: "));
    // The photos were handed over in stored orientations 6, 8 and 3, and each has to arrive
    // upright and in full size.
    for (const portal::Request& upload : requests("POST", "properties-images"))
        EXPECT_TRUE(isUpright(QByteArray::fromStdString(upload.file), PHOTO));

    openFromMenu(FOR_SALE());
    // The line break at the end submits the search. The words are typed in lower case and come
    // from different fields, the street and the description.
    fill("searchBarInput", "абрикосовая баней\n");
    const Record found = waitFor<ResultItem>().data;
    EXPECT_EQ(found["images"].at(1)["caption"].text(), "Кухня «люкс»");

    openEditForm(*this);
    EXPECT_EQ(value("region") + '/' + value("citySelector"), "Киевская область/Киев");
    fill("price", "5");
    // The last page holds the third photo. Two remain, which is checked once the listing is shown
    // again.
    tap(*all<PhotoPage>().back()->deleteButton);
    tap("agreeDeletePhotoButton");
    waitForPopup(PHOTO_WAS_DELETED());
    apply();
    waitForPopup(PROPERTY_SAVED());
    waitFor<ProfileView>();
    EXPECT_EQ(sentBody()["region"].text(), "3");

    // Back shows the listing as it is now, not as the list once had it.
    waitForNoPopup();
    back();
    settle();
    EXPECT_EQ(text("price"), "5");
    EXPECT_EQ(all<PhotoPage>().size(), 2U);

    // The deletion is held at the server so that the second tap on "agreeButton" falls into the
    // time when the first is still unanswered. Only one request may result, and only one listing
    // may go.
    server.inject({.kind = Kind::Hold, .method = "DELETE"});
    tap("deleteButton");
    tap("agreeButton");
    tap("agreeButton");
    waitUntil([this] { return server.heldRequests() == 1; });
    server.release();
    waitFor<OwnPropertiesView>();
    EXPECT_EQ(requests("DELETE", "").size(), 1U);
    EXPECT_EQ(ownListings(), 23);
    EXPECT_EQ(stored("savedUser")["ownedProperties"].size(), 23);
}

TEST_F(Publish, PicturesThatWouldTakeGigabytesAreDroppedAndTheFormGoesOn)
{
    // Held whole by libjpeg, decoded whole, and a small picture whose comments inflate to 280 MB.
    const QByteArrayList pictures{jpegClaiming({11000, 11000}, true), gifClaiming({11000, 11000}, {11000, 11000}),
                                  plainPng({100, 100}, 8, 280), testPhoto(PHOTO)};
    launchSignedIn(portal::DEMO_EMAIL, withPhotos({}, pictures));
    openAddForm(*this);
    const double megabytes = peakGrowthMegabytes([this] {
        for (const char* caption : {"held", "whole", "comments", "photo"})
            addPhoto(*this, "browsePictures", caption);
    });
    EXPECT_LT(megabytes, 100);
    // The pictures that do not fit are dropped without a message, and of the four picked, two stay
    // in the form.
    EXPECT_EQ(popupType(), "");
    ASSERT_EQ(all<PhotoTile>().size(), 2U);
    EXPECT_EQ(QImage::fromData(Constants::cameraArray().back()->image).size(), PHOTO);
}

TEST_F(Publish, TheCameraRollLeavesBlankAPictureTooLargeToShowAndGoesOn)
{
    const QDir pictures(folder.filePath("Pictures"));
    pictures.mkpath(".");
    // The folder holds one picture of 121 million pixels and an ordinary one, so that the second
    // proves that the first did not stop the list.
    for (const auto& [name, bytes] :
         {std::pair("huge.png", plainPng({11000, 11000})), {"photo.jpg", testPhoto(PHOTO)}}) {
        QFile file(pictures.filePath(name));
        ASSERT_TRUE(file.open(QFile::WriteOnly) && file.write(bytes) > 0);
    }
    launchSignedIn(portal::DEMO_EMAIL, {.cameraRoll = std::make_unique<CameraRoll>(pictures.path())});
    openAddForm(*this);
    const double megabytes = peakGrowthMegabytes([this] {
        tap("browsePictures");
        find("huge.png");
        settle();
    });
    EXPECT_LT(megabytes, 100);
    // The entry is there under its name but draws nothing, while the photo beside it has its one
    // picture.
    EXPECT_TRUE(all<Bitmap>(&find("huge.png")).empty());
    EXPECT_EQ(all<Bitmap>(&find("photo.jpg")).size(), 1U);

    tap("photo.jpg");
    waitForNoPopup();
    settle();
    // The ordinary photo can still be picked after the large one was passed over.
    EXPECT_EQ(all<PhotoTile>().size(), 1U);
}

TEST_F(Publish, TheCameraRollRefusesPicturesCutShortOrReadTwoWaysAndReadsAPickedFileAside)
{
    const QByteArray gif = quarteredGif({2000, 2000});
    const QByteArray jpeg = plainJpeg({2000, 1500});
    const QByteArray png = quarteredPng({2000, 1500}, {2, 8});
    // Three files are cut short, one hides a costly picture behind a false frame, and the last is
    // a complete photo with 104,857,600 more bytes behind its end. Only the last is to be
    // accepted.
    const std::pair<const char*, QByteArray> files[] = {
        // Named as the camera roll lists it.
        {"gif.jpg", gif.left(gif.size() * 2 / 5)},
        {"jpeg.jpg", jpeg.left(jpeg.size() / 2)},
        {"png.png", png.left(png.size() / 2)},
        // Whose 2,080 scans would take a picture thread most of a minute.
        {"scans.jpg", jpegBehindFakeFrame(jpegOfEmptyScans({8000, 8000}, 2080), true)},
        {"padded.jpg", testPhoto(PHOTO) + QByteArray(100 << 20, 'x')},
    };
    const QDir pictures(folder.filePath("Pictures"));
    pictures.mkpath(".");
    for (const auto& [name, bytes] : files) {
        QFile file(pictures.filePath(name));
        ASSERT_TRUE(file.open(QFile::WriteOnly) && file.write(bytes) > 0);
    }
    launchSignedIn(portal::DEMO_EMAIL, {.cameraRoll = std::make_unique<CameraRoll>(pictures.path())});
    openAddForm(*this);
    for (const auto& [name, bytes] : files) {
        tap("browsePictures");
        find(name);
        settle();
        // An entry that is refused shows no picture, yet it is listed and can be tapped. The loop
        // goes on to do so, as picking must refuse it too.
        EXPECT_EQ(all<Bitmap>(&find(name)).size(), name == std::string("padded.jpg") ? 1U : 0U) << name;
        const ProcessorTimer timer;
        // The limit of 16 is about one frame at 60 a second. The file therefore cannot be read
        // within the tap itself.
        tap(name);
        // Reading 100 MB takes several frames.
        EXPECT_LT(timer.elapsed(), 16) << name;
        waitForNoPopup();
        settle();
    }
    // Five were tapped and one tile came of it, with the extra bytes making no difference to the
    // picture.
    ASSERT_EQ(all<PhotoTile>().size(), 1U);
    EXPECT_EQ(QImage::fromData(Constants::cameraArray().back()->image).size(), PHOTO);
}

TEST_F(Publish, AfterAFailureTheFormKeepsEverythingAndNothingIsMadeTwice)
{
    // The second item is not a picture. It makes no tile, so "never" is neither kept nor uploaded,
    // and the photos "a" and "b" get the numbers 0 and 1.
    launchSignedIn(portal::DEMO_EMAIL, withPhotos({testPhoto(PHOTO), "no picture", testPhoto(PHOTO)}));
    openAddForm(*this);
    fillAddForm(*this, "Киев");
    for (const char* caption : {"a", "never", "b"})
        addPhoto(*this, "takeAPhotoButton", caption);

    // An answer with status 200 but without a listing in it counts as a failure, and nothing has
    // been created behind it.
    server.inject({.kind = Kind::Answer, .targetContains = "/properties/?", .status = 200, .body = R"({"status":1})"});
    // Lets one upload through and fails the one after it. No upload is sent in the first round, so
    // this takes effect in the second.
    server.inject({.targetContains = "properties-images", .skip = 1});
    // The first round fails at the creation and leaves 23 listings. The second creates the
    // listing, sends "a" and fails at "b", which makes 24. The form keeps its text and both tiles
    // either way.
    for (const int listings : {23, 24}) {
        tap("completeButton");
        waitForPopup(AN_ERROR_OCCURED());
        EXPECT_EQ(ownListings(), listings);
        EXPECT_EQ(stored("savedUser")["ownedProperties"].size(), listings);
        EXPECT_EQ(text("addr_street"), "Абрикосовая");
        EXPECT_EQ(all<PhotoTile>().size(), 2U);
    }

    // Changed between the attempts to show that the third one updates the listing already made:
    // the count stays at 24 and the new price arrives.
    fill("price", "7");
    tap("completeButton");
    waitForPopup(PROPERTY_ADDED());
    EXPECT_EQ(ownListings(), 24);
    EXPECT_EQ(server.queryNumber("SELECT price FROM listings ORDER BY id DESC"), 7);
    // "a" was accepted in the second round and is not sent again. "b" appears twice, once for the
    // failure and once for the success.
    EXPECT_THAT(uploads(), ElementsAre("0_01.jpg: a", "1_01.jpg: b", "1_01.jpg: b"));
}

TEST_F(Publish, ATokenRefusedOnSendingANewListingAsksForASignInAndKeepsTheForm)
{
    launchSignedIn(portal::DEMO_EMAIL, withPhotos({testPhoto(PHOTO)}));
    openAddForm(*this);
    fillAddForm(*this, "Киев");
    addPhoto(*this, "takeAPhotoButton", "a");
    // The application still believes that it is signed in and learns otherwise only from the
    // refusal.
    server.execute("DELETE FROM tokens");

    tap("completeButton");
    waitForPopup(MUST_BE_LOGGED_IN());
    EXPECT_EQ(popupType(), C_PopupMessageType::LOGIN);
    EXPECT_FALSE(get<UserModel>().isLoggedIn());
    // The question to sign in lies over the form and does not replace it, so what was typed is
    // still there to be sent.
    EXPECT_TRUE(get<GameModel>().isCurrent(Screen::AddPropertyView));
    EXPECT_EQ(text("addr_street"), "Абрикосовая");

    fill("emailField", portal::DEMO_EMAIL);
    fill("passwordField", portal::DEMO_PASSWORD);
    tap("popLogInButton");
    waitForNoPopup();
    // Signing in does not resend the listing by itself; the button has to be tapped again. One
    // listing and one upload are the result.
    tap("completeButton");
    waitForPopup(PROPERTY_ADDED());
    EXPECT_EQ(ownListings(), 24);
    EXPECT_THAT(uploads(), ElementsAre("0_01.jpg: a"));
}

TEST_F(Publish, ApplyingAgainAfterAFailedUploadSendsOnlyThePhotosStillMissing)
{
    launchSignedIn(portal::DEMO_EMAIL, withPhotos({testPhoto(PHOTO), testPhoto(PHOTO)}));
    edit("price = 1");
    addPhoto(*this, "takeAPhotoButton", "a");
    addPhoto(*this, "takeAPhotoButton", "b");
    // Of the two uploads the first passes and the second fails. Applying again then sends "b"
    // alone, under the same number as before.
    server.inject({.targetContains = "properties-images", .skip = 1});
    apply();
    waitForPopup(AN_ERROR_OCCURED());
    apply();
    waitForPopup(PROPERTY_SAVED());
    EXPECT_THAT(uploads(), ElementsAre("0_01.jpg: a", "1_01.jpg: b", "1_01.jpg: b"));
}

TEST_F(Publish, AnUploadCountsOnlyWhenItsAnswerHoldsTheImageRecord)
{
    launchSignedIn(portal::DEMO_EMAIL, withPhotos({testPhoto(PHOTO)}));
    edit("price = 1");
    addPhoto(*this, "takeAPhotoButton", "a");
    // All three have a status that usually means success, but none of the bodies holds an image
    // record. The photo has to stay pending after each.
    const std::pair<int, std::string> answers[] = {
        {200, R"({"detail": "Photo rejected: quota exceeded"})"}, {200, "{}"}, {204, ""}};
    for (const auto& [status, body] : answers) {
        SCOPED_TRACE(status);
        server.inject({.kind = Kind::Answer, .targetContains = "properties-images", .status = status, .body = body});
        apply();
        waitForPopup(AN_ERROR_OCCURED());
    }
    apply();
    waitForPopup(PROPERTY_SAVED());
    // Three attempts met a prepared answer and the fourth reached the portal. The four requests
    // thus leave a single row in the database.
    EXPECT_EQ(uploads(), std::vector<std::string>(4, "0_01.jpg: a"));
    EXPECT_EQ(server.queryNumber("SELECT count(*) FROM photos WHERE listing_id = 1 AND caption = 'a'"), 1);
}

TEST_F(Publish, ABrokenPhotoOrAMissingPhoneListLeavesTheEditFormWhole)
{
    launchSignedIn();
    // A null record in place of the list of phones. The form has to open regardless and offer one
    // empty field.
    get<UserModel>().userInformation().set("phones", Record());
    get<ResultsModel>().currentResultObject =
        Record::parse(R"({"id":1,"images":[{"id":1,"url":"/absent"},{"id":2,"url":"/photos/1.jpg"}]})");
    get<Navigator>().open(Screen::EditPropertyView);
    settle();
    EXPECT_EQ(all<PhotoPage>().size(), 2U);
    EXPECT_EQ(std::ranges::count(all<Image>(), Constants::NO_IMAGE, &Image::pictureName), 1);
    EXPECT_EQ(text("phone0"), "");
}

TEST_F(Publish, AListingOfManyPhotosAndPhonesOffersEveryOneToEdit)
{
    launchSignedIn();
    get<UserModel>().userInformation().set("phones", Record());
    Record listing = Record::parse(R"({"id":1,"images":[],"phones":[]})");
    Record::Items phones;
    for (int i = 0; i < 1000; ++i) {
        // The list is changed in place: indexing gives a handle into the listing, so nothing has
        // to be set back.
        listing["images"].append(Record::object({{"id", i}, {"url", "/photos/1.jpg"}}));
        // Pads the index to seven digits, so 5 becomes 380500000005. Each number has the twelve
        // digits that a complete one needs.
        phones.emplace_back(QString("38050%1").arg(i, 7, 10, QChar('0')));
    }
    listing.set("phones", Record::list(phones));
    get<ResultsModel>().currentResultObject = listing;
    get<Navigator>().open(Screen::EditPropertyView);
    settle();
    EXPECT_EQ(all<PhotoPage>().size(), 1000U);
    EXPECT_EQ(photosHeld(find("pictureContainer")), 2U) << "the photo in view and the next";
    auto& rows = find<VirtualList>("phoneRows");
    // The list counts 1000 rows but creates fields only for those near the view, fewer than ten at
    // either end of it.
    ASSERT_EQ(rows.count(), 1000);
    const auto fields = [&] { return all<CustomTextInputField>(&rows).size(); };
    EXPECT_LT(fields(), 10U);

    // The last row is reached, and what is typed there is sent with every other number.
    rows.scrollTo(rows.maxScrollPosition());
    settle();
    EXPECT_LT(fields(), 10U);
    fill("phone999", "0679999999");
    apply();
    waitUntil([this] { return !sentBody().isNull(); });
    // The number was typed with ten digits and goes out with 38 in front. The other 999 must be
    // sent although most of them never had a field.
    phones.back() = Record("380679999999");
    EXPECT_EQ(sentBody()["phones"].toJson(), Record::list(std::move(phones)).toJson());
}

TEST_F(Publish, EveryPhotoOfTheEditFormCanBeReachedAndDeletedWhileFewAreHeld)
{
    constexpr int PHOTOS = 40;
    constexpr int DELETED = 35;
    // Beside the page in view, one on either side and one more that has not yet been dropped.
    constexpr std::size_t MOST_HELD = 4;
    launchSignedIn();
    Record listing = Record::parse(R"({"id":1,"images":[]})");
    for (int id = 1; id <= PHOTOS; ++id)
        listing["images"].append(Record::object({{"id", id}, {"url", QString("/photos/%1.jpg").arg(id)}}));
    // The model shares this record with the test, so the deletion made through the form can be
    // read from "listing" further down.
    get<ResultsModel>().currentResultObject = listing;
    get<Navigator>().open(Screen::EditPropertyView);
    settle();
    auto& strip = find<ScrollContainer>("pictureContainer");
    find<ScrollContainer>("form").reveal(strip);
    settle();

    const auto page = [&strip](int index) -> PhotoPage& {
        return dynamic_cast<PhotoPage&>(*strip.content->childSprites().at(index));
    };
    const QPointF middle = centreOf(strip) - QPointF(0, strip.height() / 4);
    // Starts at 1 because the first page is already in view: 34 drags lead from index 0 to index
    // 34. The bound on held photos is checked after each, so a strip that let go of them only at
    // the end would fail.
    for (int turn = 1; turn < DELETED; ++turn) {
        drag(middle + QPointF(strip.width() / 4, 0), middle - QPointF(strip.width() / 4, 0), 120ms);
        settle();
        EXPECT_LE(photosHeld(strip), MOST_HELD) << turn;
        EXPECT_LE(get<PicturePool>().jobs(), MOST_HELD) << turn;
    }
    ASSERT_EQ(strip.pageIndex(), DELETED - 1);
    // The button is a pointer that can be null, so it is checked before the tap goes through it.
    ASSERT_NE(page(DELETED - 1).deleteButton, nullptr);
    tap(*page(DELETED - 1).deleteButton);
    tap("agreeDeletePhotoButton");
    waitForPopup(PHOTO_WAS_DELETED());
    // Ids start at 1 and pages at 0, so the page at index 34 shows photo 35.
    EXPECT_EQ(requests("POST", "/properties-images/" + std::to_string(DELETED) + "/").size(), 1U);
    EXPECT_EQ(all<PhotoPage>().size(), static_cast<std::size_t>(PHOTOS - 1));
    EXPECT_EQ(listing["images"].size(), PHOTOS - 1);
    settle();
    EXPECT_NE(page(DELETED - 1).deleteButton, nullptr) << "the next photo takes its place";

    // With 39 photos left the last page has index 38. It is reached by a jump, so the pages in
    // between do not pass through the view one by one.
    strip.scrollToPage(PHOTOS - 2);
    settle();
    EXPECT_NE(page(PHOTOS - 2).deleteButton, nullptr);
    EXPECT_LE(photosHeld(strip), MOST_HELD);
}

TEST_F(Publish, ASiteAddressThatEndsInASlashMakesNoEmptyPathSegment)
{
    // Has to be changed before the launch, which is when the application starts to use it.
    settings.siteAddress += '/';
    launchSignedIn();
    // One address begins with a slash and the other does not. Both have to lead to their picture
    // when joined to a site address that ends in one.
    get<ResultsModel>().currentResultObject =
        Record::parse(R"({"id":1,"region":3,"images":[{"id":1,"url":"/photos/1.jpg"},{"id":2,"url":"photos/2.jpg"}]})");
    get<Navigator>().open(Screen::EditPropertyView);
    settle();
    EXPECT_EQ(value("region"), "Киевская область");
    EXPECT_EQ(std::ranges::count(all<Image>(), Constants::NO_IMAGE, &Image::pictureName), 0);
    for (const portal::Request& request : server.requests())
        EXPECT_EQ(request.target.find("//"), std::string::npos) << request.target;
}

TEST_F(Publish, AnUnplacedListingKeepsItsPhotosAndIsCorrectedInTheEditForm)
{
    launchSignedIn(portal::DEMO_EMAIL, withPhotos({testPhoto(PHOTO), testPhoto(PHOTO), testPhoto(PHOTO)}));
    openAddForm(*this);
    // This place cannot be assigned to a region by the portal on its own. The listing is created
    // nonetheless, and the user is taken to its edit form.
    fillAddForm(*this, "Калиновка");
    addPhoto(*this, "takeAPhotoButton", "a");
    tap("completeButton");
    waitForPopup(REGION_ERROR());
    waitForNoPopup();
    EXPECT_EQ(all<PhotoPage>().size(), 1U);
    EXPECT_EQ(stored("savedUser")["ownedProperties"].size(), 24);

    // Without photos the form that is shown stays, and the next update goes to the same listing.
    const EditPropertyView* form = &waitFor<EditPropertyView>();
    const std::string address =
        "/properties/" + std::to_string(get<ResultsModel>().currentResultObject["id"].integer());
    apply();
    waitForPopup(REGION_ERROR());
    waitForNoPopup();
    EXPECT_EQ(&waitFor<EditPropertyView>(), form);
    // The update has to name the listing that was just created; creating another one would send
    // nothing to this address.
    EXPECT_EQ(requests("POST", address + "/").size(), 1U);

    addPhoto(*this, "takeAPhotoButton", "b");
    apply();
    waitForPopup(REGION_ERROR());
    waitForNoPopup();
    EXPECT_EQ(all<PhotoPage>().size(), 2U);
    // Once uploaded, a photo changes from a tile waiting to be sent into a page of the listing,
    // and must not be shown as both.
    EXPECT_FALSE(shows<PhotoTile>());

    // The question outlives the form, and still sends the caption that was typed.
    pick("region", "Киевская область");
    pick("citySelector", "Калиновка");
    addPhoto(*this, "takeAPhotoButton", "c");
    // The first tap only opens the question. The form is then left for another screen, and the
    // second tap answers the question without it.
    tap("applyButton");
    get<Navigator>().open(Screen::HomeView);
    tap("applyButton");
    waitForPopup(PROPERTY_SAVED());
    // The numbering starts anew with each sending, so each photo is the first of its own round.
    EXPECT_THAT(uploads(), ElementsAre("0_01.jpg: a", "0_01.jpg: b", "0_01.jpg: c"));
}

TEST_F(Publish, AUserWithoutAPhoneHasToTypeOne)
{
    launchSignedIn(portal::NO_PHONE_EMAIL);
    openAddForm(*this);
    fillAddForm(*this, "Киев");
    // Nine digits, which with 38 in front make eleven. The next attempt adds the missing one and
    // comes to twelve.
    fill("phone0", "050123456");
    tap("completeButton");
    EXPECT_EQ(popupText(), PHONE_12());

    fill("phone0", "0501234567");
    tap("addPhoneButton");
    tap("addPhoneButton");
    // A field added later appears above the earlier ones, so the position on the screen does not
    // follow the number in the name.
    EXPECT_LT(centreOf(find("phone2")).y(), centreOf(find("phone1")).y());
    fill("phone2", "0449876543");
    tap("completeButton");
    waitForPopup(PROPERTY_ADDED());
    // The field "phone1" was left empty and is skipped. The others are sent in the order of their
    // names, not in that of the screen.
    EXPECT_EQ(sentBody()["phones"].toJson(), R"(["380501234567","380449876543"])");

    waitForNoPopup();
    // Without numbers on the listing the edit form has to ask for one, under the same rule as the
    // add form.
    edit("owner_id = 2, phones = '[]'");
    tap("applyButton");
    EXPECT_EQ(popupText(), PHONE_12());
    fill("phone0", "0670000000");
    apply();
    waitForPopup(PROPERTY_SAVED());
    EXPECT_EQ(sentBody()["phones"].toJson(), R"(["380670000000"])");
}

TEST_F(Publish, RowsShowAndSendTheirApiValuesAndAPickerClosedOnNothingLeavesItsRowUnchosen)
{
    launchSignedIn();
    openAddForm(*this);
    // Confirms each picker without having chosen anything. The type of deal stays unchosen,
    // whereas the number of rooms reads 0, which is a value that is sent.
    for (const char* row : {"deal_typeButton", "rooms"}) {
        tap(row);
        tap("drumOkButton");
    }
    EXPECT_EQ(value("deal_typeButton"), SELECT());
    EXPECT_EQ(value("rooms"), "0");
    pick("property_type", FLAT());
    pick("region", "Киевская область");
    pick("citySelector", "Киев");
    fill("addr_street", "Абрикосовая");
    fill("addr_house", "7");
    fill("description", "Дом");
    pick("currency", "Гривна");
    fill("price", "100");
    // At this point the type of deal is the one thing missing. The form must refuse for that
    // alone.
    tap("completeButton");
    EXPECT_EQ(popupText(), FILL_ALL_FIELDS());
    pick("deal_typeButton", HOLIDAY());
    tap("completeButton");
    waitForPopup(PROPERTY_ADDED());

    const auto sent = [this] {
        const Record body = sentBody();
        QStringList values;
        for (const char* key : {"deal_type", "property_type", "currency", "rooms"})
            values.append(body.has(key) ? body[key].text() : "-");
        return values.join(' ');
    };
    EXPECT_EQ(sent(), "rent_daily flat UAH 0");

    // The edit form keeps the listing's deal type, and leaves out what stands for no API value.
    struct Case {
        std::string listing;
        QStringList shown;
        QString expected;
    };
    // The first listing has values that the rows know. The second has an office, pounds and no
    // rooms: the rows show nothing, property type and currency are left out, and the rooms go out
    // as 0 once their picker was confirmed.
    for (const Case& c : {Case{"deal_type = 'sale', property_type = 'plot', currency = 'RUB', rooms = 3",
                               {PLOT(), "Рубла", "3"},
                               "sale plot RUB 3"},
                          {"deal_type = 'rent', property_type = 'office', currency = 'GBP', rooms = NULL",
                           {"", "", ""},
                           "rent - - 0"}}) {
        SCOPED_TRACE(c.listing);
        waitForNoPopup();
        edit(c.listing);
        EXPECT_EQ(QStringList({value("property_type"), value("currency"), value("rooms")}), c.shown);
        // True for the second case only. Closing the pickers on nothing must not slip in the first
        // currency of the list.
        if (c.shown.back().isEmpty()) {
            for (const char* row : {"rooms", "currency"}) {
                tap(row);
                tap("drumOkButton");
            }
            EXPECT_EQ(value("currency"), SELECT());
        }
        apply();
        waitForPopup(PROPERTY_SAVED());
        EXPECT_EQ(sent(), c.expected);
    }
}

TEST_F(Publish, DeletingTheLastOwnListingStaysOnItsForm)
{
    // Gives the other listings to another user, so that listing 1 is the last one this user can
    // delete.
    server.execute("UPDATE listings SET owner_id = 2 WHERE owner_id = 1 AND id <> 1");
    launchSignedIn();
    edit("price = 1");
    tap("deleteButton");
    tap("agreeButton");
    // There is no other listing to return to, so the form stays in place with a message over it,
    // although the listing is gone from the user's record and the database.
    waitForPopup(NO_PROPERTIES_TO_EDIT());
    EXPECT_TRUE(shows<EditPropertyView>());
    EXPECT_FALSE(get<UserModel>().isOwned(1));
    EXPECT_EQ(ownListings(), 0);
}

TEST_F(Publish, TheLookUpFillsThePlaceRowsAndOnlyTheListingsOwnRegionIsSent)
{
    launchSignedIn();
    struct Case {
        std::string regionId;
        std::string failing;
        QString region;
        bool cityEnabled;
        QString sent;
    };
    // Region 4 is shown under the name of a wider one, and what is sent stays 4, even if asking
    // for region 3 fails. Region 2 gives a name but no choice of cities. With no region, or when
    // the look-up of region 3 fails, an empty text is sent.
    for (const Case& c : {Case{"4", "", "Киевская область", true, "4"},
                          {"4", "regions/3/", "", false, "4"},
                          {"2", "", "Киевская область", false, "2"},
                          {"NULL", "", SELECT(), false, ""},
                          {"3", "regions/", "", false, ""}}) {
        SCOPED_TRACE(c.regionId);
        // A city left over from the search filters. It must influence neither the rows nor what is
        // sent.
        get<FiltersModel>().selectedCityID = "77";
        if (!c.failing.empty())
            server.inject({.targetContains = c.failing});
        edit("deal_type = 'rent_daily', guests_limit = 3, region_id = " + c.regionId);

        EXPECT_EQ(popupText(), c.failing.empty() ? "" : AN_ERROR_OCCURED());
        EXPECT_EQ(value("region"), c.region);
        EXPECT_EQ(find("citySelector").isEnabled(), c.cityEnabled);
        apply();
        waitFor<ProfileView>();
        EXPECT_EQ(sentBody()["region"].text(), c.sent);
        // The limit was set in the database and not touched in the form, so it has to come back
        // unchanged.
        EXPECT_EQ(sentBody()["guests_limit"].text(), "3");
    }
}

// A portal may keep the listing in its region when it cannot place a changed address, and need not tell the status
// of a later answer.
TEST_F(Publish, TheLookUpRunsOnEveryEntryAlsoAfterAnUpdateThatCouldNotBePlaced)
{
    launchSignedIn();
    edit("region_id = 4");
    // The answer keeps region 4 but carries the status 11, which is what brings up the message
    // about the region.
    server.inject({.kind = Kind::Answer,
                   .method = "POST",
                   .targetContains = "/properties/1/",
                   .status = 200,
                   .body = R"({"id":1,"region":4,"status":11})"});
    apply();
    waitForPopup(REGION_ERROR());
    waitForNoPopup();

    // The first pass enters after an answer with the status, the second after one without it.
    // Leaving for another screen makes each opening a fresh entry, and the place rows have to be
    // filled on both.
    for (const QString& outcome : {PROPERTY_SAVED(), REGION_ERROR()}) {
        get<Navigator>().open(Screen::HomeView);
        get<Navigator>().open(Screen::EditPropertyView);
        waitForNoPopup();
        EXPECT_EQ(value("region"), "Киевская область");
        EXPECT_TRUE(find("citySelector").isEnabled());
        server.inject({.kind = Kind::Answer,
                       .method = "POST",
                       .targetContains = "/properties/1/",
                       .status = 200,
                       .body = outcome == REGION_ERROR() ? R"({"id":1,"status":11})" : R"({"id":1,"region":4})"});
        apply();
        waitForPopup(outcome);
        waitForNoPopup();
    }

    // So is a listing that is itself the answer of a create that could not be placed.
    get<ResultsModel>().currentResultObject.set("status", 11);
    get<Navigator>().open(Screen::EditPropertyView);
    waitForNoPopup();
    EXPECT_EQ(value("region"), "Киевская область");
}

TEST_F(Publish, WithoutACameraTheTileEndsAsACancel)
{
    // Device nodes are neither ordinary files nor folders, so they are listed only with the System
    // filter. With a real camera the tile would not end by itself.
    if (!QDir("/dev").entryList({"video*"}, QDir::System).isEmpty())
        GTEST_SKIP() << "This machine has a camera";
    launchSignedIn();
    openAddForm(*this);
    tap("takeAPhotoButton");
    // The message appears while the camera is being looked for, and its disappearance is the sign
    // that the search was given up.
    EXPECT_EQ(popupText(), LOADING());
    waitForNoPopup();
    EXPECT_FALSE(shows<PhotoTile>());
}

TEST_P(Tour, ListingForms)
{
    const QDir pictures(folder.filePath("Pictures/trip"));
    // Chooses a listing that has photos and gives it to the user who signs in below, so that the
    // edit form has something to show.
    server.execute("UPDATE listings SET owner_id = 2, deal_type = 'rent_daily' WHERE id = "
                   "(SELECT min(listing_id) FROM photos)");
    // The folder does not exist yet, so the first look at the camera roll finds it empty. The
    // pictures are added later, below a subfolder and with an extension in capitals, and must be
    // found the next time.
    launchSignedIn(portal::NO_PHONE_EMAIL, {.cameraRoll = std::make_unique<CameraRoll>(folder.filePath("Pictures"))});
    useLanguage();
    openAddForm(*this);
    screenshot("add-empty");
    fillAddForm(*this, "Киев");
    tap("addPhoneButton");
    screenshot("add-filled");

    tap("browsePictures");
    waitUntil([this] { return texts().join("").contains(NO_PICTURES()); });
    screenshot("camera-roll-empty");
    back();
    waitForNoPopup();
    EXPECT_FALSE(shows<PhotoTile>());

    ListenerSet owner;
    pictures.mkpath(".");
    for (int id = 1; id <= 5; ++id) {
        // The id is copied because the download ends after this turn of the loop. The rest is held
        // by reference and lives until the end of the test.
        const auto keep = [&, id](const QByteArray& photo) {
            QFile file(pictures.filePath(QString("%1.JPG").arg(id)));
            ASSERT_TRUE(file.open(QFile::WriteOnly) && file.write(photo) > 0);
        };
        get<Portal>().get(QString("/photos/%1.jpg").arg(id)).download(owner, keep, [] { FAIL(); });
    }
    // The downloads have to be finished before the roll is opened, or it could list fewer than the
    // five pictures.
    settle();
    tap("browsePictures");
    find("2.JPG");
    screenshot("camera-roll");
    tap("2.JPG");
    waitForNoPopup();
    screenshot("add-photo");
    EXPECT_EQ(Constants::cameraArray().size(), 1U);

    // The photo of the form left behind is not this listing's.
    openEditForm(*this);
    // The picture picked for the new listing was held in a shared list. Opening the edit form has
    // to empty it, or the picture would be sent with the wrong listing.
    EXPECT_TRUE(Constants::cameraArray().empty());
    screenshot("edit");
    auto& form = find<ScrollContainer>("form");
    form.scrollTo(form.maxScrollPosition());
    screenshot("edit-photos");
}
