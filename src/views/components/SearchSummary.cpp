/*
 * Turns a saved search into text runs that alternate a grey label with a black value, one line per
 * pair. The local helpers build on each other: range picks a label and hands over to lineIfSet or
 * line, and lineIfSet ends in line, which does the appending. Region, deal type and property type
 * are written even when their value is empty. The other lines appear only when the query holds a
 * value for them.
 */
#include "views/components/SearchSummary.h"

#include "customComponents/Styles.h"
#include "models/SavedSearchQuery.h"
#include "models/constants/DealType.h"
#include "models/constants/ValueTable.h"

using namespace TextConstants;

TextRuns getDetailedSearchInfo(const SavedSearchQuery& query, const QString& regionName)
{
    const auto style = [](QColor color) { return Styles::text(color).inFont(Constants::PFDinTextPro_Regular); };
    TextRuns runs;
    const auto line = [&](const QString& label, const QString& value) {
        runs.push_back({(runs.empty() ? "" : "\n") + label + ' ', style(Constants::DARK_GREY)});
        runs.push_back({value, style(Constants::BLACK)});
    };
    // Looks at the stored value, not at shownAs, so a value that has an empty label still gets its
    // line.
    const auto lineIfSet = [&](const char* name, const QString& label, const std::optional<QString>& shownAs = {}) {
        if (!query[name].isEmpty())
            line(label, shownAs.value_or(query[name]));
    };
    // Bounds 1 and 9 give one line "1 - 9"; a single bound takes the label for its side, and none
    // gives no line.
    const auto range = [&](const char* lower, const char* upper, TextKey from, TextKey upTo, TextKey between) {
        if (query[lower].isEmpty())
            lineIfSet(upper, upTo());
        else if (query[upper].isEmpty())
            line(from(), query[lower]);
        else
            line(between(), query[lower] + " - " + query[upper]);
    };

    const DealType* deal = query.dealType();
    line(REGION() + ':', regionName);
    line(SAVED_SEARCHES_DEAL_TYPE(), deal ? deal->label().toLower() : QString());
    line(PROPERTY_TYPE() + ':', ValueTable::propertyTypes().labelOf(query["property_type"]).toLower());
    // A daily rent is limited by guests, so room bounds in such a query are passed over.
    if (deal && deal->isDailyRent())
        lineIfSet("guests_limit", GUESTS_UP_TO());
    else
        range("min_rooms", "max_rooms", ROOMS_MORE_THAN, ROOMS_UP_TO, SAVED_SEARCHES_ROOMS);
    range("price_from", "price_to", PRICE_MORE_THAN, PRICE_UP_TO, SAVED_SEARCHES_PRICE);
    lineIfSet("currency", CURRENCY() + ':', ValueTable::currencies().labelOf(query["currency"]));
    lineIfSet("min_update", ADDED_TIME_SINCE());
    lineIfSet("ordering", SORT_BY() + ':', ValueTable::orderings().labelOf(query.ordering()));
    lineIfSet("search", SAVED_SEARCHES_KEYWORDS());
    return runs;
}
