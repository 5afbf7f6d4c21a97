#include "views/SavedSearchesView.h"

#include "TextConstants.h"
#include "customComponents/Accordion.h"
#include "customComponents/Styles.h"
#include "platform/controls/ScrollContainer.h"
#include "views/components/SearchSummary.h"

namespace {

constexpr Duration PANEL_DURATION = 400ms;
constexpr Duration REVEAL_DURATION = 200ms;

/// "2014-03-07T14:22:10" becomes "14-03-07 14:22", in whatever zone it was written.
QString formatDate(const QString& created)
{
    return created.mid(2, 8) + ' ' + created.mid(11, 5);
}

} // namespace

void SavedSearchesView::postConstruct()
{
    Styles::addBackground(*this);
    scroller_ = place<ScrollContainer>(Metrics().belowHeader, Qt::Vertical);
    savedSearches = named(scroller_->content->add<Accordion>(), "savedSearches");
    savedSearches->isToggle = true;
    savedSearches->setTweenDuration(PANEL_DURATION);
}

SavedSearchesView::PanelButtons SavedSearchesView::createToggle(const SavedSearchQuery& query, const QString& created,
                                                                const QString& regionName)
{
    const Metrics m;
    TogglePanel* panel = savedSearches->addPanel({.label = formatDate(created) + ' ' + regionName});
    // A panel near the bottom would open out of sight.
    panel->events().listen(TogglePanelEventType::EXPAND_COMPLETE, listeners,
                           [this, panel] { scroller_->reveal(*panel, REVEAL_DURATION); });
    panel->content->setGap(m.margin);

    auto* summary = panel->content->place<Label>({m.margin, 0, m.inner, 0}, QString(), Styles::paragraph());
    named(summary, "summary")->setRuns(getDetailedSearchInfo(query, regionName));
    summary->fitHeight();

    auto* row = panel->content->place<Sprite>({0, 0, m.width, m.halfButton.height() + m.margin});
    const auto addButton = [&](const char* name, qreal x, const QString& label, QColor color) {
        return named(row->place<Button>({{x, 0}, m.halfButton}, label, Styles::filledButton(color)), name);
    };
    return {
        addButton("searchButton", m.margin, TextConstants::SEARCH(), Constants::GREEN),
        addButton("deleteButton", m.width - m.margin - m.halfButton.width(), TextConstants::DELETE(), Constants::RED)};
}
