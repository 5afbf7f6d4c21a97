#include "models/SearchModel.h"

namespace {
constexpr auto KEY = "searchesString";
constexpr QChar SEPARATOR = '|';
} // namespace

QStringList SearchModel::locations() const
{
    // A stored value of another type reads as none, and so does an empty piece between two separators.
    const Record stored = store_[KEY];
    return stored.isText() ? stored.text().split(SEPARATOR, Qt::SkipEmptyParts) : QStringList();
}

void SearchModel::addRecentSearch(const QString& value)
{
    if (value.isEmpty())
        return;
    QStringList searches = value.split(SEPARATOR) + locations();
    searches.removeDuplicates();
    store(searches.mid(0, MAX_RECENTS));
}

void SearchModel::clearRecentSearches()
{
    store({});
}

void SearchModel::store(const QStringList& searches)
{
    store_.set(KEY, searches.join(SEPARATOR));
    store_.flush();
}
