#include "support/AppTest.h"

#include "flows/Popups.h"
#include "flows/Portal.h"
#include "models/GameModel.h"
#include "models/constants/C_PopupMessageType.h"
#include "support/ListingSteps.h"
#include "support/TestPhotos.h"

#include <QTest>

using namespace TextConstants;
using Kind = portal::Fault::Kind;

class ProgressPopup;

namespace {

/// A journey whose request gets no answer while its progress popup stands.
struct Journey {
    const char* name;
    /// Brings the application to the tap that starts the journey.
    std::function<void(ProgressPopup& app)> prepare;
    portal::Fault silent;
    std::function<void(ProgressPopup& app)> start;
    /// What the journey shows once its work is given up.
    TextKey failure;
    /// Whether other transfers to the portal move meanwhile, so that the silent one is not given up for its silence,
    /// as on a link that is slow for it alone.
    bool besideOthers = true;
};

void PrintTo(const Journey& journey, std::ostream* out)
{
    *out << journey.name;
}

portal::Fault silence(const std::string& target, const std::string& method = "GET")
{
    return {.kind = Kind::Hold, .method = method, .targetContains = target, .times = -1};
}

} // namespace

class ProgressPopup : public AppTest, public testing::WithParamInterface<Journey> {
public:
    using AppTest::launch;
    using AppTest::launchSignedIn;

protected:
    /// Lets time pass a second at a time until the condition holds, with photos coming from the portal meanwhile if
    /// the journey says so.
    void passUntil(const Condition& condition, Duration atMost)
    {
        // Fetching takes time too.
        for (const Duration end = clock().now() + atMost; !condition() && clock().now() < end;) {
            if (GetParam().besideOthers && clock().now() - lastFetch_ >= 10s) {
                fetchPhotos();
                lastFetch_ = clock().now();
            }
            advance(std::min<Duration>(1s, end - clock().now()));
            // A connectivity probe, which nothing else waits for, comes back meanwhile, as it would within a second.
            QTest::qWait(5);
        }
    }

    /// Enough of them to count as a link that moves.
    void fetchPhotos()
    {
        for (qint64 fetched = 0; fetched < 2 * HttpClient::STALL_BYTES;) {
            std::optional<qint64> size;
            get<Portal>()
                .get("/photos/1.jpg")
                .withoutContentCoding()
                .download(
                    photos_, [&](const QByteArray& photo) { size = photo.size(); }, [&] { size = 0; });
            waitUntil([&] { return size.has_value(); });
            ASSERT_GT(size.value_or(0), 0);
            fetched += size.value_or(0);
        }
    }

private:
    ListenerSet photos_;
    Duration lastFetch_{};
};

namespace {

const auto toLogIn = [](ProgressPopup& app) {
    app.launch();
    app.tap("profileBtn");
    app.fill("emailField", portal::DEMO_EMAIL);
    app.fill("passwordField", portal::DEMO_PASSWORD);
};
const auto toProfile = [](ProgressPopup& app) {
    app.launchSignedIn();
    app.tap("profileBtn");
};
const auto toSearch = [](ProgressPopup& app) {
    app.launch();
    app.openFromMenu(FOR_SALE());
};
const auto tapping = [](const char* name) { return [name](ProgressPopup& app) { app.tap(name); }; };

const Journey JOURNEYS[]{
    {"Search", toSearch, silence("/properties/?"), tapping("searchButton"), SEARCHING_FAILED},
    {"SignIn", toLogIn, silence("/user/"), tapping("logInButton"), AN_ERROR_OCCURED},
    {"SignInWhoseUserRecordNeverAnswers", toLogIn, silence("/user/"), tapping("logInButton"), AN_ERROR_OCCURED, false},
    {"Map", toSearch, silence("properties-on-map"), tapping("currentLocationBtn"), SEARCHING_FAILED},
    {"Cities", toSearch, silence("kind=locality"),
     [](ProgressPopup& app) { app.pick("regionSelector", "Киевская область"); }, SEARCHING_FAILED},
    {"OwnListings", toProfile, silence("?own"), tapping("addOwnArrowButton"), AN_ERROR_OCCURED},
    {"PhotoUpload",
     [](ProgressPopup& app) {
         app.launchSignedIn(portal::DEMO_EMAIL,
                            {.camera = std::make_unique<FakePhotoSource>(QByteArrayList{testPhoto({400, 300})})});
         ListingSteps::openAddForm(app);
         ListingSteps::fillAddForm(app, "Киев");
         ListingSteps::addPhoto(app, "takeAPhotoButton", "a");
     },
     silence("properties-images", "POST"), tapping("completeButton"), AN_ERROR_OCCURED},
    // Those that come in time are listed, the others stand in as missing.
    {"SavedListings", toProfile, silence("/properties/"), tapping("propertiesArrowButton"), OBJECT_WAS_DELETED},
};

} // namespace

TEST_P(ProgressPopup, StandsNoLongerThanItsLimitAndItsWorkEndsAsFailed)
{
    const Journey& journey = GetParam();
    journey.prepare(*this);
    settle();
    server.inject(journey.silent);
    journey.start(*this);
    waitUntil([this] { return server.heldRequests() > 0; });

    const auto isLoading = [this] { return popupType() == C_PopupMessageType::LOADING; };
    passUntil([] { return false; }, Popups::LOADING_LIMIT - 10s);
    EXPECT_TRUE(isLoading());
    passUntil([&] { return !isLoading(); }, 20s);
    EXPECT_THAT(texts(), testing::Contains(journey.failure()));

    // The Back key is free again, once the message has gone; a touch wakes the screen, idle for so long.
    tapAt({stage().width() / 2.0, stage().height() / 2.0});
    waitForNoPopup();
    const Screen before = get<GameModel>().viewsStack.back();
    back();
    EXPECT_NE(get<GameModel>().viewsStack.back(), before);
    server.release();
}

INSTANTIATE_TEST_SUITE_P(Journeys, ProgressPopup, testing::ValuesIn(JOURNEYS),
                         [](const testing::TestParamInfo<Journey>& info) { return std::string(info.param.name); });
