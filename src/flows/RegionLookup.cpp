#include "flows/RegionLookup.h"

#include "Constants.h"

namespace {

/// A parent is named by its address, which ends in its id and a slash.
QString parentIdOf(const Record& region)
{
    return region["parent"].text().section('/', -2, -2);
}

} // namespace

void RegionLookup::start(ListenerSet& owner, qint64 regionId, const Done& done, const Action& onFailure)
{
    const auto found = [this, &owner, done, onFailure](const Record& region) {
        const QString kind = region["kind"].text();
        if (kind == "district" && region["parent"].isTruthy()) {
            request(region["parent"].text())
                .send(
                    owner, [region, done](const Record& locality) { done(region, parentIdOf(locality)); }, onFailure);
        } else {
            done(region, kind == "locality" ? parentIdOf(region) : QString());
        }
    };
    request(Constants::DATABASE_REGIONS_URL + QString::number(regionId) + '/').send(owner, found, onFailure);
}

PortalRequest RegionLookup::request(const QString& address) const
{
    return portal_->get(address).withFormat().expecting(Shapes::identified);
}
