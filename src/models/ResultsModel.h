#pragma once

#include "platform/storage/Record.h"

#include <QStringList>

/// The listings that the lists, the details and the map show, and what was searched to find them.
struct ResultsModel {
    /// The first page of whichever list was opened last.
    Record resultsObject;
    /// The page loaded last while paging.
    Record nextResultsObject;
    /// What the list holds, preceded by all that it has dropped at its top.
    Record::Items allResults;
    /// The links that lead back, by page number.
    QStringList previousURLs;

    /// An empty text is a search for nothing in particular, which a refined search repeats; none is no search text.
    std::optional<QString> searchedString;
    QString searchedRegion;
    QString searchedCity;

    /// The listing being edited.
    Record currentResultObject;
    /// The answer of the last map points request.
    Record mapResults;

    /// For a page that is still text. Both throw `JsonError` for one that is not JSON, which leaves the first page as
    /// it was and the next page empty.
    void setResultsString(const QByteArray& text) { resultsObject = Record::parse(text); }
    void setNextPageResultString(const QByteArray& text);

    /// The place and the keyword of the search, as the count line names them; either may be empty.
    QStringList describeSearch() const;
};
