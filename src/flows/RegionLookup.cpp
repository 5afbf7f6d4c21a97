/*
 * Fetches a region, then the locality above it if it is a district, and reports the region with
 * its province's id.
 */
#include "flows/RegionLookup.h"

#include "Constants.h"
#include "models/vo/Region.h"

void RegionLookup::start(ListenerSet& owner, qint64 regionId, const Done& done, const Action& onFailure)
{
    const auto found = [this, &owner, done, onFailure](const Record& region) {
        const QString kind = region["kind"].text();
        if (kind == "district" && region["parent"].isTruthy()) {
            const auto placed = [region, done](const Record& locality) { done(region, Region::parentId(locality)); };
            // If this second request fails, both handlers run, `done` first, whereas a failure of
            // the first request runs `onFailure` alone.
            request(region["parent"].text()).send(owner, placed, [region, done, onFailure] {
                done(region, {});
                onFailure();
            });
        } else {
            // A district without a parent ends here too, with an empty id.
            done(region, kind == "locality" ? Region::parentId(region) : QString());
        }
    };
    request(Constants::DATABASE_REGIONS_URL + QString::number(regionId) + '/').send(owner, found, onFailure);
}

PortalRequest RegionLookup::request(const QString& address) const
{
    return portal_->get(address).withFormat().expecting(Shapes::identified);
}
