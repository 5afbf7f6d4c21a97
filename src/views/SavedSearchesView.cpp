/*
 * Keeps the saved searches in a vector and lets a PanelList ask for their panels by index.
 * addSearch stores the data and raises the list's count, and createToggle later turns one entry
 * into a panel. Taps leave the view as signals that carry the index, so the order of searches_ is
 * what ties a panel to its search.
 */
#include "views/SavedSearchesView.h"

#include "TextConstants.h"
#include "customComponents/PanelList.h"
#include "customComponents/Styles.h"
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
    savedSearches = named(place<PanelList>(
                              Metrics().belowHeader, [this](int index) { return createToggle(index); }, PANEL_DURATION),
                          "savedSearches");
}

void SavedSearchesView::addSearch(const SavedSearchQuery& query, const QString& created, const QString& regionName)
{
    // The entry must be stored before the count is raised, since the list may ask createToggle for
    // the new index, and at() throws when there is no such entry.
    searches_.push_back({query, formatDate(created) + ' ' + regionName, regionName});
    savedSearches->setCount(static_cast<int>(searches_.size()));
}

std::unique_ptr<TogglePanel> SavedSearchesView::createToggle(int index)
{
    const Metrics m;
    const Search& search = searches_.at(index);
    // The callbacks below keep the index and not the reference to the entry, because a later
    // addSearch can reallocate the vector.
    auto panel = std::make_unique<TogglePanel>(TogglePanel::HeaderProperties{.label = search.title});
    // A panel near the bottom would open out of sight.
    panel->events().listen(TogglePanelEventType::EXPAND_COMPLETE, panel->listeners,
                           [this, panel = panel.get()] { savedSearches->reveal(*panel, REVEAL_DURATION); });
    panel->content->setGap(m.margin);

    auto* summary = panel->content->place<Label>({m.margin, 0, m.inner, 0}, QString(), Styles::paragraph());
    named(summary, "summary")->setRuns(getDetailedSearchInfo(search.query, search.regionName));
    // The label is placed with no height, as that depends on how the text wraps.
    summary->fitHeight();

    auto* row = panel->content->place<Sprite>({0, 0, m.width, m.halfButton.height() + m.margin});
    const auto addButton = [&](const char* name, qreal x, const QString& label, QColor color, Signal<int>& tapped) {
        auto* button = named(row->place<Button>({{x, 0}, m.halfButton}, label, Styles::filledButton(color)), name);
        // The signal is a member of the view, so holding it by reference outlasts this call; the
        // index is copied.
        panel->listeners.onTap(button, [&tapped, index] { tapped.fire(index); });
    };
    addButton("searchButton", m.margin, TextConstants::SEARCH(), Constants::GREEN, searchTapped);
    addButton("deleteButton", m.width - m.margin - m.halfButton.width(), TextConstants::DELETE(), Constants::RED,
              deleteTapped);
    return panel;
}
