#pragma once

#include "platform/net/ReachabilityMonitor.h"

class Popups;
struct Settings;

/// Tells the user while the network is away. No request consults it.
class ConnectionController : public SharedObject {
private:
    void postConstruct() override;
    void checkInternetConnection();
    void onConnection(bool available);

    Inject<Settings> settings_;
    Inject<Popups> popups_;
    ReachabilityMonitor monitor_;
};
