#pragma once

#include "Constants.h"
#include "TextConstants.h"
#include "controllers/MapController.h"
#include "customComponents/MapPropertyItem.h"
#include "support/AppTest.h"
#include "support/MapPage.h"

/// A test of the screens that show the map, in the real web view.
template <class Base>
class WithMap : public Base {
protected:
    MapController& map() const { return this->template get<MapController>(); }

    void openMapSearch()
    {
        this->openFromMenu(TextConstants::FOR_SALE());
        this->tap("currentLocationBtn");
    }

    /// Leaves three listings for sale, 1 to 3, far enough apart not to cluster. The oldest, on which the map centres,
    /// lies between the others.
    void keepThreeListings()
    {
        this->server.execute("UPDATE listings SET deal_type = CASE WHEN id <= 3 THEN 'sale' ELSE 'rent' END;"
                             "UPDATE listings SET lat = 50.45, lon = 29.92 + 0.6 * (id % 3), "
                             "updated = CASE id WHEN 1 THEN '2024-01-01' ELSE '2024-02-01' END WHERE id <= 3");
    }

    /// Taps a marker and gives the id of the listing whose card comes.
    qint64 tapMarker(QPointF point)
    {
        const std::vector<MapPropertyItem*> before = this->template all<MapPropertyItem>();
        const QPointer earlier = before.empty() ? nullptr : before.front();
        this->tapAt(point);
        this->waitUntil([&] { return !earlier && this->template shows<MapPropertyItem>(); });
        return this->template waitFor<MapPropertyItem>().propertyVO.data["id"].integer();
    }

    MapPage page{*this};
};

using MapTest = WithMap<AppTest>;
