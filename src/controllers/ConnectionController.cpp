/*
 * Passes each change that the reachability monitor reports on to the popups: a message when the
 * network goes, and its counterpart when it returns. Listening starts as soon as the object is
 * wired.
 */
#include "controllers/ConnectionController.h"

#include "Settings.h"
#include "flows/Popups.h"
#include "platform/wiring/Log.h"

namespace {
constexpr Duration POLL_INTERVAL = 1s;
}

void ConnectionController::postConstruct()
{
    qCDebug(debugLog, "[ConnectionController] is initialized.");
    checkInternetConnection();
}

void ConnectionController::checkInternetConnection()
{
    // Attached before the monitor starts, so its first report cannot be missed.
    monitor_.availabilityChanged.listen(lifetime, [this](bool available) { onConnection(available); });
    monitor_.start(settings_->probeAddress, POLL_INTERVAL);
}

void ConnectionController::onConnection(bool available)
{
    if (available) {
        popups_->connectionBack();
        qCDebug(debugLog, "[ConnectionController] Connected!");
    } else {
        popups_->show({TextConstants::NETWORK_ISSUE(), C_PopupMessageType::CONNECTION});
        qCDebug(debugLog, "[ConnectionController] Not connected!");
    }
}
