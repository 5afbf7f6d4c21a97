#include "mediators/FiltersMediator.h"

#include "events/GameEvent.h"
#include "models/constants/ValueTable.h"

void FiltersMediator::postConstruct()
{
    dispatcher_->listen(GameEvent::CHANGE_LANGUAGE, lifetime, [this] {
        filters_->refreshCollections();
        filters_->resetValues();
    });
}

QString FiltersMediator::getSelectedTimeRange() const
{
    const int daysBack = ValueTable::timeRanges().valueOf(filters_->defaultTimeRange).toInt();
    return daysBack == 0 ? QString() : clock_->localTime().date().addDays(-daysBack).toString(Qt::ISODate);
}
