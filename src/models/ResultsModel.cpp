/*
 * Names the narrowest place searched, the city before its region, and empties the next page before
 * parsing so that a failure leaves no stale page.
 */
#include "models/ResultsModel.h"

#include "TextConstants.h"

QStringList ResultsModel::describeSearch() const
{
    QStringList places{searchedCity, searchedRegion};
    places.removeIf([](const QString& place) { return place.isEmpty() || place == TextConstants::SELECT(); });
    return {places.value(0), searchedString.value_or(QString())};
}

void ResultsModel::setNextPageResultString(const QByteArray& text)
{
    nextResultsObject = Record::object();
    nextResultsObject = Record::parse(text);
}
