/*
 * Builds four list screens from one helper, addList, which stacks a count line and a list on a
 * background. They differ in the item type, the room kept for a footer, and the events given for
 * the ends of the list.
 */
#include "views/ListScreens.h"

#include "customComponents/CountLine.h"
#include "customComponents/ListResultItem.h"
#include "customComponents/ResultItem.h"
#include "customComponents/ResultsFooter.h"
#include "customComponents/Styles.h"

using Look = ResultsList::Look;

// `bottom` is a position on the screen, not a height; the list runs from the count line down to
// it.
void ListScreen::addList(qreal bottom, const Look& look, LoadingEvent::Ends ends)
{
    Styles::addBackground(*this);
    countLine = add<CountLine>();
    list = named(place<ResultsList>({QPointF(0, countLine->bottom()), QPointF(width(), bottom)}, look, ends), "list");
}

void ResultsView::postConstruct()
{
    addList(height() - Constants::footerHeight(), Look::of<ResultItem>());
    footer = add<ResultsFooter>(ResultsFooter::Shown::Cards);
}

void ListResultsView::postConstruct()
{
    addList(height() - Constants::footerHeight(), Look::of<ListResultItem>());
    footer = add<ResultsFooter>(ResultsFooter::Shown::Rows);
}

void SavedPropertiesView::postConstruct()
{
    // No footer, so the list uses the full height, and only its bottom end has an event.
    addList(height(), Look::of<ResultItem>({.propertyIsSaved = true}),
            {.bottom = LoadingEvent::LOAD_MORE_SAVED_RESULS});
}

void OwnPropertiesView::postConstruct()
{
    // Both ends have an event here, for earlier and for further listings.
    addList(height(), Look::of<ResultItem>({.isOwnProperty = true, .gotoDetails = true}),
            {LoadingEvent::LOAD_PREVIOUS_OWN_RESULTS, LoadingEvent::LOAD_MORE_OWN_RESULS});
}
