#pragma once

#include "models/FiltersModel.h"
#include "platform/wiring/Clock.h"
#include "platform/wiring/EventDispatcher.h"

/// Keeps the filter values in step with the language, and answers the model's questions about the filters screen.
class FiltersMediator : public SharedObject, public FiltersScreen {
public:
    QString getSelectedTimeRange() const override;
    QString getStringSearch() const override { return {}; }

private:
    void postConstruct() override;

    Inject<EventDispatcher> dispatcher_;
    Inject<Clock> clock_;
    Inject<FiltersModel> filters_;
};
