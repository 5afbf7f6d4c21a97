#pragma once

#include "PendingPhotos.h"
#include "flows/Portal.h"

/// Sends a listing to the portal, and after it the pending photos that the portal does not have yet, one by one.
class ListingSender {
public:
    struct Handlers {
        /// The portal has the listing's values, whatever becomes of the photos.
        std::function<void(const Record& listing)> onStored;
        /// It has the photos too, and they have been added to the record's images.
        std::function<void(const Record& listing)> onDone;
        Action onFailure;
    };

    void create(ListenerSet& owner, const Record& body, const Handlers& handlers);
    void update(ListenerSet& owner, const Record& listing, const Record& body, const Handlers& handlers);

    /// Whether the portal stored the listing but could not place its address in a region.
    static bool isUnplaced(const Record& listing) { return listing["status"].integer() == 11; }

private:
    using Photos = std::vector<std::shared_ptr<PendingPhoto>>;

    void send(ListenerSet& owner, const QString& path, const char* method, const Record& body,
              const Handlers& handlers);
    void uploadNext(ListenerSet& owner, const Record& listing, const Photos& photos, const Handlers& handlers);

    Inject<Portal> portal_;
};
