#pragma once

#include "flows/Portal.h"

/// Finds out where a region lies: from a district up to its locality, and from there to its province.
class RegionLookup {
public:
    /// `provinceId` is empty for a region that is itself a province or has no parent. It is also empty for a district
    /// whose locality cannot be fetched, which is then reported as a failure as well.
    using Done = std::function<void(const Record& region, const QString& provinceId)>;

    void start(ListenerSet& owner, qint64 regionId, const Done& done, const Action& onFailure);

private:
    PortalRequest request(const QString& address) const;

    Inject<Portal> portal_;
};
