#include "models/SearchModel.h"

namespace {
constexpr auto KEY = "searchesString";
constexpr QChar SEPARATOR = '|';
} // namespace

QStringList SearchModel::locations() const
{
    const QString stored = store_[KEY].text();
    return stored.isEmpty() ? QStringList() : stored.split(SEPARATOR);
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
