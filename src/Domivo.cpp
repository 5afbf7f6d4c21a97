/*
 * Brings the application up in steps that each start the next from the event loop: a GPU profile
 * is settled, the text bundles are loaded, the platform objects are created, and then the game
 * starts and the window is shown. The steps share the injector, so an object can be fetched only
 * after the step that creates it. Once running, activation, touches and a countdown meet in
 * setAwake, which starts or stops the frame loop. Timers and listeners live in listener sets, and
 * clearing a set drops whatever it still has pending.
 */
#include "Domivo.h"

#include "Constants.h"
#include "TextConstants.h"
#include "controllers/MapController.h"
#include "events/GameEvent.h"
#include "platform/device/Analytics.h"
#include "platform/device/RatePrompt.h"
#include "platform/display/AssetStore.h"
#include "platform/display/Bitmap.h"
#include "platform/display/QmlTemplates.h"
#include "platform/imaging/PicturePool.h"
#include "platform/net/AnswerPool.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/FormerData.h"
#include "platform/storage/KeychainSecrets.h"
#include "platform/wiring/Log.h"
#include "platform/wiring/UncaughtErrors.h"
#include "providers/GameObjectProvider.h"
#include "utils/LoaderAssets.h"
#include "views/Game.h"
#include "views/components/LoadingPicture.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The wait before a lower GPU profile is tried.
constexpr Duration PROFILE_PAUSE = 100ms;
/// A first screen that is ready this soon is the window's first picture, with no loading picture drawn before it
/// only to be covered: a wait that short passes unnoticed, and the first picture costs the most to draw.
constexpr Duration FIRST_SCREEN_GRACE = 100ms;
/// The keyring waits for the first frame, but no longer than this after the window is shown.
constexpr Duration KEYRING_HOLD = 1s;
/// The screen width for which the skins' corners are drawn.
constexpr qreal SKIN_SCREEN_WIDTH = 480;
/// Every file the application writes into its data folder: its stores and its log.
const QStringList DATA_FILES{"savedUser.json",  "recentSearches.json", "AppStartCount.json",
                             "ratePrompt.json", "analytics.log",       "analytics.log.1"};

// Gives whole units: with a unit of 1s, 1499ms gives 1 and 1500ms gives 2. The unit comes in as a
// Duration because 1s / 2 in whole seconds would be zero and nothing would be rounded up.
qint64 roundedHalfUp(Duration elapsed, Duration unit)
{
    return (elapsed + unit / 2) / unit;
}

} // namespace

// Hands the injector what comes from outside, for later objects to ask for. The profile check is
// put off to the event loop, so the owner has time to listen to startFailed before it can fire.
Domivo::Domivo(Settings settings, Devices devices) : settings_(std::move(settings)), devices_(std::move(devices))
{
    injector_.provide<Settings>(settings_);
    injector_.provide<Devices>(devices_);
    injector_.provide<Clock>(*devices_.clock);
    injector_.provide<Accelerometer>(*devices_.accelerometer);
    injector_.provide<Geolocation>(*devices_.geolocation);
    injector_.provide<LinkOpener>(*devices_.linkOpener);
    injector_.provide<SecretStore>(secrets_);
    // Created this early because the countdown begins in startOrvane, before createPlatform, and
    // setAwake needs the loop.
    injector_.create<FrameLoop>(*devices_.clock);
    fontsLoaded_ = AssetStore::loadFonts(settings_.applicationDirectory + "/fonts");
    devices_.clock->after(listeners_, 0ms, [this] { supportsProfile(GpuProfile::BASELINE_EXTENDED); });
}

// Takes things down in the reverse of their dependence: pending answers first, then listeners, the
// display list, and at last the injector's objects as members.
Domivo::~Domivo()
{
    // What the keyring has yet to answer may decide what the stores keep, such as a sign-in just made.
    secrets_.finishAnswers(KeychainSecrets::FINISHING_TIME);
    // The display list goes while every shared object that it may call still exists.
    listeners_.clear();
    injector_.stop();
    // Null when start-up ended before setTheApp; there is then perhaps no Stage to fetch either.
    if (game_) {
        injector_.get<Stage>().nativeLayer().disposeChildren();
        game_->dispose();
        // Objects given to deleteLater would otherwise wait for an event loop that may not run
        // again, and outlive what they refer to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A future without a shared state must not be waited for.
    if (fontsLoaded_.valid())
        fontsLoaded_.wait();
}

void Domivo::supportsProfile(const QString& profile)
{
    onContextProfileChecked(profile, devices_.grantsGpuProfile(profile));
}

// Walks down the profiles: BASELINE_EXTENDED refused leads to BASELINE, that refused to
// BASELINE_CONSTRAINED, and a refusal of the last one ends start-up with startFailed.
void Domivo::onContextProfileChecked(const QString& profile, bool granted)
{
    if (granted) {
        startOrvane(profile);
    } else if (profile == GpuProfile::BASELINE_CONSTRAINED) {
        startFailed.fire("Failed to create a Context3D profile: " + profile);
    } else {
        const QString next = profile == GpuProfile::BASELINE ? GpuProfile::BASELINE_CONSTRAINED : GpuProfile::BASELINE;
        devices_.clock->after(listeners_, PROFILE_PAUSE, [this, next] { supportsProfile(next); });
    }
}

void Domivo::startOrvane(const QString& profile)
{
    profile_ = profile;
    LocaleManager& locales = Constants::locales();
    // Russian stands first in the chain, English second.
    locales.localeChain = {Constants::RUSSIAN_LOCALE, Constants::ENGLISH_LOCALE};
    // setTheApp waits for this because it reads texts, such as those of the rate prompt. It runs
    // whatever value the callback is given.
    locales.addRequiredBundles(
        listeners_, *devices_.clock, settings_.applicationDirectory + "/locale",
        {{Constants::ENGLISH_LOCALE, Constants::BUNDLE}, {Constants::RUSSIAN_LOCALE, Constants::BUNDLE}},
        [this](bool) { setTheApp(); });
    restartCountdown();
}

// Builds the platform, then attaches the listeners before the game starts, so that a first screen
// set during the start is not missed.
void Domivo::setTheApp()
{
    const bool fullScreen = !settings_.windowSize.isValid();
    const QSize screen = fullScreen ? QGuiApplication::primaryScreen()->size() : settings_.windowSize;
    createPlatform(screen);

    auto& stage = injector_.get<Stage>();
    stage.nativeLayer().add<LoadingPicture>();
    createRatePrompt();
    // Set before the stage can report a deactivation, which measures from it.
    lastStartTime_ = devices_.clock->now();
    qCDebug(debugLog).noquote() << "[Domivo] APP VERSION:" << settings_.version;
    injector_.get<Analytics>().start(settings_.analyticsId, settings_.analyticsKey, settings_.version);
    UncaughtErrors::setHook(listeners_, [this](const QString& message) { onUncaughtError(message); });

    stage.foregroundChanged.listen(listeners_, [this](bool active) { active ? onActivate() : onDeactivate(); });
    stage.inputReceived.listen(listeners_, [this] { onTouch(); });
    // GameController sends this event on the Back key, which thus counts as a touch.
    stage.displayList().events().listen(GameEvent::ACTIVATE_ORVANE, listeners_, [this] { onTouch(); });
    // A slower first screen finds the loading picture on the window.
    stage.displayList().events().listen(GameEvent::FIRST_SCREEN_SET, showing_, [this, screen] { showStage(screen); });
    // Whichever of the two comes first shows the window; showStage then drops the other.
    devices_.clock->after(showing_, FIRST_SCREEN_GRACE, [this, screen] { showStage(screen); });

    game_ = stage.displayList().add<Game>();
    game_->start([this] { GameObjectProvider::registerAll(injector_); });
    injector_.get<FrameLoop>().start();
    if (ratePrompt_)
        ratePrompt_->applicationLaunched();
}

// The order matters: the viewport comes first because metrics depend on it, the data folder before
// Analytics, which is given it, and the stage last.
void Domivo::createPlatform(QSize screen)
{
    Constants::setViewport(screen);
    GpuProfile::select(profile_);

    const auto& folder = injector_.create<DataFolder>(
        moveFormerData(settings_.formerDataDirectory, settings_.dataDirectory, DATA_FILES));
    injector_.create<Analytics>(folder, *devices_.clock);
    injector_.create<EventDispatcher>();
    injector_.create<ViewAnnouncements>();
    injector_.create<HttpClient>(*devices_.clock, "Domivo/" + settings_.version.toUtf8());
    injector_.create<AnswerPool>();
    injector_.create<PicturePool>();
    // Skins are scaled to physical pixels: a screen 960 wide with a pixel ratio of 1 gives 960 /
    // 480 * 1 = 2.
    injector_.create<AssetStore>(screen.width() / SKIN_SCREEN_WIDTH * Bitmap::pixelRatio())
        .loadFolder(LoaderAssets::FOLDER);
    injector_.create<QmlTemplates>();
    injector_.create<Stage>(screen).setTitle("Domivo");
}

void Domivo::showStage(QSize screen)
{
    // Drops both triggers, the event and the timer, so this runs once.
    showing_.clear();
    auto& stage = injector_.get<Stage>();
    if (!settings_.windowSize.isValid()) {
        stage.showFullScreen();
    } else {
        // Equal minimum and maximum sizes keep the window from being resized.
        stage.setMinimumSize(screen);
        stage.setMaximumSize(screen);
        stage.showNormal();
    }
    // frameSwapped may come from the render thread; queueing runs the slot on the stage's own
    // thread. Single-shot limits it to the first frame.
    const auto connection = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection);
    QObject::connect(
        &stage, &QQuickWindow::frameSwapped, &stage, [this] { secrets_.open(); }, connection);
    // Not cancelled by the first frame, so open() has to bear a second call.
    devices_.clock->after(listeners_, KEYRING_HOLD, [this] { secrets_.open(); });
}

void Domivo::createRatePrompt()
{
    using namespace TextConstants;
    // ratePrompt_ then stays null, which is why its users test it.
    if (!RatePrompt::isSupported(settings_.storeId))
        return;
    ratePrompt_ = std::make_unique<RatePrompt>(RatePrompt::Options{.storeId = settings_.storeId,
                                                                   .title = RATE_THIS_APP(),
                                                                   .message = IF_YOU_LIKE_PLEASE_RATE(),
                                                                   .rateLabel = RATE_NOW(),
                                                                   .laterLabel = ASK_ME_LATER(),
                                                                   .neverLabel = DONT_ASK_AGAIN(),
                                                                   .minLaunches = 5,
                                                                   .minEvents = 0,
                                                                   .minDays = 1});
}

void Domivo::onUncaughtError(const QString& message)
{
    injector_.get<Analytics>().logError("Uncaught Error: " + message);
    // Until the shared objects are complete, an error is logged but not shown.
    if (injector_.isComplete())
        game_->showError();
}

void Domivo::onActivate()
{
    qCDebug(debugLog, "[Domivo] ACTIVATE");
    setAwake(true);
    // Time spent in the background is left out of the next measurement.
    lastStartTime_ = devices_.clock->now();
    if (ratePrompt_)
        ratePrompt_->applicationLaunched();
}

void Domivo::onDeactivate()
{
    qCDebug(debugLog, "[Domivo] DEACTIVATE");
    setAwake(false);
    const Duration elapsed = devices_.clock->now() - lastStartTime_;
    auto& analytics = injector_.get<Analytics>();
    analytics.logEvent("TimeSpent(Seconds)", roundedHalfUp(elapsed, 1s));
    // At least one minute is reported: 20s rounds to 0 and is sent as 1, while 90s is sent as 2.
    analytics.logEvent("TimeSpent(Minutes)", std::max<qint64>(1, roundedHalfUp(elapsed, 1min)));
}

void Domivo::onInactive()
{
    qCDebug(debugLog, "[Domivo] INACTIVE (timer)");
    setAwake(false);
    // Tells onTouch that the next touch has to wake the application.
    isStopped_ = true;
}

void Domivo::onTouch()
{
    restartCountdown();
    // Reads and resets the flag in one step, so only the first touch after a stop goes on to wake
    // things.
    if (!std::exchange(isStopped_, false))
        return;
    qCDebug(debugLog, "[Domivo] ACTIVE (timer)");
    setAwake(true);
}

void Domivo::setAwake(bool awake)
{
    auto& frames = injector_.get<FrameLoop>();
    awake ? frames.start() : frames.stop();
    // The countdown or an activation can get here during start-up, when MapController may not be
    // there to fetch.
    if (injector_.isComplete()) {
        const auto& map = injector_.get<MapController>();
        awake ? map.show() : map.hide();
    }
}

void Domivo::restartCountdown()
{
    // Cancels the pending timer, so there is one countdown at a time.
    inactiveTimer_.clear();
    devices_.clock->after(inactiveTimer_, Constants::INACTIVE_TIMER, [this] { onInactive(); });
}
