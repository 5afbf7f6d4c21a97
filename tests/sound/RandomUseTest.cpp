#include "controllers/PopupsController.h"
#include "events/PopUpEvent.h"
#include "flows/Popups.h"
#include "models/GameModel.h"
#include "platform/controls/Button.h"
#include "platform/display/LayerManager.h"
#include "platform/imaging/PicturePool.h"
#include "platform/net/AnswerPool.h"
#include "platform/net/HttpClient.h"
#include "sound/RandomUser.h"
#include "sound/StressTest.h"
#include "views/DetailsView.h"
#include "views/HeaderView.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <deque>

using namespace TextConstants;

namespace {

constexpr int EVENTS_BETWEEN_RESTS = 50;
constexpr size_t REMEMBERED_EVENTS = 30;

int setting(const char* name, int otherwise)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : otherwise;
}

/// Random use of the whole application, begun signed in or out. DOMIVO_RANDOM_SEED and DOMIVO_RANDOM_EVENTS choose
/// the run. The seed fixes the dice but not the order in which answers arrive, so a failure tells its last events.
class RandomUse : public StressTest, public testing::WithParamInterface<bool> {
protected:
    struct Event {
        const char* name;
        int weight;
        Action happen;
    };

    // Whatever is asked of any host but loopback goes to the proxy.
    RandomUse()
    {
        if (seed % 4 != 0)
            settings.windowSize = {320, 480};
        elsewhere.listen(QHostAddress::LocalHost);
        for (const char* name : {"http_proxy", "https_proxy"})
            qputenv(name, "http://127.0.0.1:" + QByteArray::number(elsewhere.serverPort()));
    }

    ~RandomUse() override
    {
        for (const char* name : {"http_proxy", "https_proxy"})
            qunsetenv(name);
    }

    std::vector<Event> events()
    {
        const auto wait = [this] { letAnswersIn(); };
        const auto jump = [this] { step(user.oneOf(std::array<Duration, 6>{200ms, 1s, 3s, 3s, 31s, 1h})); };
        return {
            {"tap", 480, [this] { history.back() += ' ' + user.tapControl(); }},
            {"marker", 30, [this] { tapMarker(); }},
            {"tap anywhere", 50, [this] { user.tapAnywhere(); }},
            {"click", 10, [this] { user.click(); }},
            {"drag", 60, [this] { user.drag(); }},
            {"swipe", 70, [this] { user.swipe(); }},
            {"pinch", 25, [this] { user.pinch(); }},
            {"other finger", 20, [this] { user.useOtherFinger(); }},
            {"wheel", 50, [this] { user.turnWheel(); }},
            {"key", 30, [this] { user.pressKey(); }},
            {"text", 30, [this] { user.typeSomething(); }},
            {"fill form", 40, [=, this] { user.fillForm(wait); }},
            {"Back", 60, [this] { pressBack(); }},
            {"time", 40, jump},
            {"position", 5,
             [this] {
                 geolocation().moved.fire({50.45, 30.52});
             }},
            {"fault", 25, [this] { injectFault(); }},
            {"release", 15, [this] { server.release(); }},
            {"outage", 3, [this] { server.inject({.method = "HEAD"}); }},
            {"restart", 1, [this] { restart(); }},
        };
    }

    Devices devices()
    {
        QByteArrayList files;
        while (files.size() < 100)
            files << user.oneOf(std::array<QByteArray, 5>{photo, photo, photo.left(400), "no picture", {}});
        return {.camera = std::make_unique<FakePhotoSource>(files),
                .cameraRoll = std::make_unique<FakePhotoSource>(files)};
    }

    /// Starts as for the first time, with the tutorial.
    void restart()
    {
        rest();
        watching.clear();
        store("AppStartCount", "{}");
        start(devices());
        get<ViewAnnouncements>().added.listen(watching, [this](View& view) { ++reached[nameOf(view)]; });
        for (const PopUpEvent::Channel channel : PopUpEvent::CHANNELS) {
            get<EventDispatcher>().listen(channel, watching,
                                          [this](const PopupMessageVO& popup) { ++reached[popup.popupType]; });
        }
        waitFor<HeaderView>();
    }

    void injectFault()
    {
        const auto mishap = static_cast<Mishap>(user.below(8));
        portal::Fault fault = faultFor(std::min(mishap, Mishap::Late), user.below(2) == 0);
        fault.targetContains = user.below(4) == 0 ? "" : "mobile_api";
        fault.times = user.oneOf(std::array{1, 1, 2, 6});
        server.inject(std::move(fault));
    }

    /// The map is centred on one, or on a cluster.
    void tapMarker()
    {
        if (has("map"))
            tapAt(centreOf(find("map")) - QPointF(0, 20));
    }

    /// Nobody waits for a map page, so that events meet it while it loads.
    void letAnswersIn()
    {
        waitUntil([this] {
            const bool isBusy = get<HttpClient>().isBusy() || get<AnswerPool>().isBusy() || get<PicturePool>().isBusy();
            return !isBusy || server.heldRequests() > 0;
        });
    }

    /// Mostly the user waits for what they asked for, and now and then they do not.
    void pause()
    {
        if (user.below(6) == 0)
            return step(Duration(user.below(100)));
        letAnswersIn();
        step(350ms);
        // As when the connection comes back, which frees the screen while an answer is still to come.
        if (server.heldRequests() > 0 && popupType() == C_PopupMessageType::LOADING && user.below(3) == 0)
            get<Popups>().hide();
        if (popupType() == C_PopupMessageType::INFO && user.below(3) > 0)
            step(2s);
    }

    Sprite* mainView() const { return get<LayerManager>(Constants::VIEW_MANAGER).layer().childSprites().at(0); }

    /// What lies on top, for Back to close.
    QString overlay() const
    {
        for (const char* name : {"drumOkButton", "gallery", "detailsPager"}) {
            if (has(name))
                return name;
        }
        return title() == DETAILS_MAP() ? "details map" : "";
    }

    void pressBack()
    {
        const QString before = overlay();
        const QPointer screen = mainView();
        const bool isFree = popupType().isEmpty();
        const bool hasWayBack = get<GameModel>().viewsStack.size() > 2;
        // Sent directly, so that no answer can come in between the look at the screen and the key.
        QKeyEvent key(QEvent::KeyRelease, Qt::Key_Back, {});
        QCoreApplication::sendEvent(&stage(), &key);
        if (isFree && !before.isEmpty()) {
            EXPECT_TRUE(overlay() != before && mainView() == screen) << "Back did not close " << before.toStdString();
        } else if (isFree && hasWayBack) {
            EXPECT_NE(mainView(), screen) << "Back is dead";
        }
    }

    void expectConsistentScreen()
    {
        EXPECT_EQ(has("dimming"), has("drumOkButton"));
        EXPECT_EQ(get<PopupsController>().isDrumShown, has("drumOkButton"));
        EXPECT_EQ(has("resultsBtn"), shows<DetailsView>()) << "The header belongs to another screen";
        const bool isMapScreen =
            overlay() == "details map" || (nameOf(*mainView()).startsWith("Map") && !shows<DetailsView>());
        EXPECT_TRUE(isMapScreen || !has("map")) << "A map lies over another screen";
        EXPECT_FALSE(elsewhere.hasPendingConnections()) << "A request went to another host";
    }

    /// With the portal well again and nobody touching, only what waits for the user may stay.
    void rest()
    {
        user.liftOtherFinger();
        server.clearFaults();
        server.release();
        // Wakes the display, which may have stopped.
        key(Qt::Key_Shift);
        comeToRest();
        server.clearRequests();

        namespace Type = C_PopupMessageType;
        EXPECT_THAT((QStringList{Type::LOADING, Type::INFO, Type::CONNECTION, Type::ERROR}),
                    testing::Not(testing::Contains(popupType())));
        EXPECT_FALSE(has("busyIndicator"));
        // An open side menu may have pushed the screen's own buttons out of the window, but offers its sign button.
        const QStringList exits{"mainMenuBtn",       "cancelBtn", "resultsBtn",       "backBtn",     "cancelButton",
                                "cancelLogInButton", "okButton",  "drumCancelButton", "closeButton", "signOutBtn"};
        EXPECT_TRUE(std::ranges::any_of(all<Button>(), [&](const Button* button) {
            return exits.contains(button->objectName()) && user.canTouch(*button);
        })) << "There is no way out";
    }

    void happen(const std::vector<Event>& events)
    {
        int lot = user.below(std::accumulate(events.begin(), events.end(), 0,
                                             [](int sum, const Event& event) { return sum + event.weight; }));
        const Event& event = *std::ranges::find_if(events, [&](const Event& e) { return (lot -= e.weight) < 0; });
        if (history.size() == REMEMBERED_EVENTS)
            history.pop_front();
        history.push_back(
            QStringList{nameOf(*mainView()), overlay(), popupType(), "->", event.name}.join(' ').simplified());
        event.happen();
        pause();
        expectConsistentScreen();
    }

    void TearDown() override
    {
        if (HasFailure())
            std::cout << "The last events:\n" << QStringList(history.begin(), history.end()).join('\n').toStdString();
        std::cout << "\nReached:";
        for (const auto& [name, times] : reached)
            std::cout << ' ' << name.toStdString() << '=' << times;
        std::cout << '\n';
        StressTest::TearDown();
    }

    const int seed = setting("DOMIVO_RANDOM_SEED", 1);
    RandomUser user{*this, 2U * seed + GetParam()};
    QTcpServer elsewhere;
    ListenerSet watching;
    std::deque<QString> history;
    /// Screens and kinds of popup, with how often each came.
    std::map<QString, int> reached;
};

INSTANTIATE_TEST_SUITE_P(Begun, RandomUse, testing::Bool(),
                         [](const auto& test) { return test.param ? "SignedIn" : "SignedOut"; });

TEST_P(RandomUse, NeverBreaksTheApplication)
{
    GetParam() ? launchSignedIn() : launch();

    // The watch on other hosts has to work for its silence to mean anything.
    get<HttpClient>().send(watching, {.url = "http://elsewhere.invalid/"}, [](const HttpResponse&) {});
    waitUntil([this] { return elsewhere.hasPendingConnections(); });
    elsewhere.nextPendingConnection()->abort();

    restart();
    const std::vector<Event> table = events();
    const int count = setting("DOMIVO_RANDOM_EVENTS", 600);
    for (int done = 1; done <= count; ++done) {
        happen(table);
        if (done % EVENTS_BETWEEN_RESTS == 0)
            rest();
        ASSERT_FALSE(HasFailure()) << "at event " << done << " of seed " << seed;
    }
}

} // namespace
