#pragma once

#include "flows/Portal.h"
#include "platform/wiring/Signal.h"

class Popups;

/// Saves listings for the user and removes them again. The requests outlive the card or overlay that asked.
class ListingSaver : public SharedObject {
public:
    /// `Brief` keeps the screen free while saving, and is silent about the refresh that follows a change.
    enum class Feedback { Full, Brief };

    /// Asks a signed-out user to sign in instead.
    void save(const Record& listing, Feedback feedback);
    void unsave(const Record& listing, Feedback feedback);

    /// The portal has confirmed the removal of the listing with that id.
    Signal<qint64> unsaved;

private:
    void noteChange(qint64 id, bool isSaved, Feedback feedback);
    void updateSavedProperties(Feedback feedback);

    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<UserModel> user_;
    Inject<Clock> clock_;
    std::map<qint64, ListenerSet> saves_;
    ListenerSet refresh_{&lifetime};
};
