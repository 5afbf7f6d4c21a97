#pragma once

#include "Settings.h"
#include "platform/device/Devices.h"
#include "platform/storage/DeviceStore.h"
#include "platform/storage/HeldSecrets.h"
#include "platform/wiring/Injector.h"

#include <future>

class Game;
class RatePrompt;

/// The application: it starts everything in order, and then looks after activation, inactivity and uncaught errors.
class Domivo {
public:
    /// Start-up goes on from the event loop.
    Domivo(Settings settings, Devices devices);
    ~Domivo();

    /// There will be no window; the text says why.
    Signal<const QString&> startFailed;

private:
    void supportsProfile(const QString& profile);
    void onContextProfileChecked(const QString& profile, bool granted);
    void startOrvane(const QString& profile);
    void setTheApp();
    void createPlatform(QSize screen);
    void showStage(QSize screen);
    void createRatePrompt();

    void onUncaughtError(const QString& message);
    void onActivate();
    void onDeactivate();
    void onInactive();
    void onTouch();
    void setAwake(bool awake);
    void restartCountdown();

    Settings settings_;
    Devices devices_;
    /// The keyring is asked once the first frame is on the display.
    HeldSecrets secrets_{*devices_.secrets};
    /// Ends after the shared objects, whose stores hand it their last texts.
    StoresWritten storesWritten_;
    Injector injector_;
    std::unique_ptr<RatePrompt> ratePrompt_;
    Game* game_ = nullptr;
    std::shared_future<void> fontsLoaded_;
    /// The GPU profile that was granted.
    QString profile_;
    bool isStopped_ = false;
    Duration lastStartTime_{};
    ListenerSet listeners_;
    ListenerSet inactiveTimer_{&listeners_};
    /// Until the window is shown.
    ListenerSet showing_{&listeners_};
};
