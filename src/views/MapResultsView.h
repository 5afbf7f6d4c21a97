#pragma once

#include "platform/display/View.h"

class ResultsFooter;
struct ResultsModel;

/// The count line and the footer around the map of a search's results.
class MapResultsView : public View {
public:
    ResultsFooter* footer = nullptr;

private:
    void postConstruct() override;

    Inject<ResultsModel> results_;
};
