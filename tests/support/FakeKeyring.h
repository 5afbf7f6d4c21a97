#pragma once

#include "platform/storage/SecretStore.h"
#include "platform/wiring/Clock.h"

#include <map>

/// A keyring that outlives the application's restarts, as the desktop's does. It answers on the application's
/// clock, and can be locked, refusing, absent or slow.
class FakeKeyring {
public:
    enum class Mode {
        Open,
        /// Reads answer that it is locked, writes are refused, and removals succeed without removing anything.
        Locked,
        Refusing,
        Absent,
    };

    /// The store that one run of the application asks.
    std::unique_ptr<SecretStore> front();

    std::map<QString, QString> entries;
    Mode mode = Mode::Open;
    /// How long each answer takes; the questions are answered in turn.
    Duration delay = 0ms;
    int reads = 0;

private:
    class Front;
};
