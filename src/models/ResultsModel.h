#pragma once

#include "platform/storage/Record.h"

#include <QStringList>

/// The listings that the lists, the details and the map show, and what was searched to find them.
struct ResultsModel {
    /// The result page that the current list starts from.
    Record resultsObject;
    /// The page loaded last while paging.
    Record nextResultsObject;
    /// The records of the first page up to the last page in the list window.
    Record::Items allResults;
    /// Entry i is the address of page i.
    QStringList previousURLs;

    /// An empty text is a search for nothing in particular, which a refined search repeats; none is no search text.
    std::optional<QString> searchedString;
    QString searchedRegion;
    QString searchedCity;

    /// The own listing that the edit form shows.
    Record currentResultObject;
    /// The answer of the last map points request.
    Record mapResults;

    /// The place and the keyword of the search, as the count line names them; either may be empty.
    QStringList describeSearch() const;
};
