#include "views/MapResultsView.h"

#include "customComponents/CountLine.h"
#include "customComponents/ResultsFooter.h"
#include "customComponents/Styles.h"
#include "models/ResultsModel.h"

namespace {
/// The portal sends no more points than this unless it is asked to, so there may be more.
constexpr int POINT_LIMIT = 10'000;
} // namespace

void MapResultsView::postConstruct()
{
    const int points = results_->mapResults["results"].size();
    const QString count = QString::number(points) + (points >= POINT_LIMIT ? "+" : "");
    Styles::addBackground(*this);
    add<CountLine>()->setParts(results_->describeSearch() << count);
    footer = add<ResultsFooter>(ResultsFooter::Shown::Map);
}
