#include "models/SearchModel.h"

#include <QStringTokenizer>

namespace {
constexpr auto KEY = "searchesString";
constexpr QChar SEPARATOR = '|';
} // namespace

QStringList SearchModel::locations() const
{
    // A stored value of another type reads as none, and so does an empty piece between two separators. A store
    // that holds more than the list, or a piece longer than anyone types, costs no more than the list.
    const Record stored = store_[KEY];
    if (!stored.isText())
        return {};
    const QString text = stored.text();
    QStringList found;
    for (const QStringView piece : QStringTokenizer(text, SEPARATOR, Qt::SkipEmptyParts)) {
        if (piece.size() <= MAX_LENGTH)
            found << piece.toString();
        if (found.size() == MAX_RECENTS)
            break;
    }
    return found;
}

void SearchModel::addRecentSearch(const QString& value)
{
    if (value.isEmpty())
        return;
    QStringList searches = value.split(SEPARATOR, Qt::SkipEmptyParts) + locations();
    searches.removeIf([](const QString& search) { return search.size() > MAX_LENGTH; });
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
