/*
 * Runs SQL on one SQLite connection and hands the results back as JSON. The constructor registers
 * two SQL functions and then creates the tables that are missing. Queries go through prepare(),
 * which binds JSON values to the placeholders, and toJson() converts the columns that come back;
 * row() builds on rows(), and insert() on change(). None of these methods takes the mutex, so
 * threads that share the object must hold lock() around the calls that belong together.
 */
#include "data/Database.h"

#include "data/Geography.h"

#include <QStringList>
#include <sqlite3.h>

namespace portal {
namespace {

// Ids of listings, photos and searches are never reused: clients keep them after a deletion.
constexpr const char* SCHEMA = R"(
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS currencies (code TEXT PRIMARY KEY, uah REAL NOT NULL);
CREATE TABLE IF NOT EXISTS regions (
    id INTEGER PRIMARY KEY, name TEXT NOT NULL, kind TEXT NOT NULL, parent_id INTEGER,
    subdomain TEXT NOT NULL DEFAULT '', lat REAL NOT NULL DEFAULT 49, lon REAL NOT NULL DEFAULT 32);
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE COLLATE NOCASE, password_hash TEXT NOT NULL,
    first_name TEXT NOT NULL, last_name TEXT NOT NULL, phones TEXT NOT NULL DEFAULT '[]');
CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, user_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS listings (
    id INTEGER PRIMARY KEY AUTOINCREMENT, owner_id INTEGER NOT NULL, deal_type TEXT NOT NULL DEFAULT 'sale',
    property_type TEXT NOT NULL DEFAULT 'flat', price INTEGER NOT NULL DEFAULT 0,
    currency TEXT NOT NULL DEFAULT 'UAH', rooms INTEGER, guests_limit INTEGER, region_id INTEGER, addr_city TEXT,
    addr_street TEXT NOT NULL DEFAULT '', addr_house TEXT NOT NULL DEFAULT '', address TEXT NOT NULL DEFAULT '',
    description TEXT NOT NULL DEFAULT '', contact_person TEXT NOT NULL DEFAULT '', phones TEXT NOT NULL DEFAULT '[]',
    email TEXT, lat REAL NOT NULL DEFAULT 49, lon REAL NOT NULL DEFAULT 32,
    updated TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime')));
CREATE TABLE IF NOT EXISTS photos (
    id INTEGER PRIMARY KEY AUTOINCREMENT, listing_id INTEGER NOT NULL REFERENCES listings ON DELETE CASCADE,
    caption TEXT, scene INTEGER NOT NULL DEFAULT 0, jpeg BLOB);
CREATE INDEX IF NOT EXISTS photos_of_listing ON photos (listing_id);
CREATE INDEX IF NOT EXISTS listings_by_update ON listings (updated DESC, id DESC);
CREATE INDEX IF NOT EXISTS listings_of_owner ON listings (owner_id, updated DESC, id DESC);
CREATE TABLE IF NOT EXISTS saved_listings (
    id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, listing_id INTEGER NOT NULL, UNIQUE (user_id, listing_id));
CREATE TABLE IF NOT EXISTS saved_searches (
    id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, region_id INTEGER NOT NULL, deal_type TEXT,
    property_type TEXT, query TEXT NOT NULL DEFAULT '',
    created TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime')));
)";

/// has_words(text, words): whether every word occurs in the text. SQLite's own LIKE folds the case of ASCII only.
void hasWords(sqlite3_context* context, int /*count*/, sqlite3_value** arguments)
{
    // Both arguments are folded alike, so a search typed with either of the two letters finds the
    // other. A NULL becomes an empty text.
    const auto folded = [&](int index) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[index]));
        return QString::fromUtf8(text).toCaseFolded().replace(u'ё', u'е');
    };
    const QString text = folded(0);
    // Extra blanks vanish before the split. An empty query leaves a single empty word, which any
    // text contains, so it matches every row. Words match inside longer ones too.
    const QStringList words = folded(1).simplified().split(u' ');
    sqlite3_result_int(
        context, std::all_of(words.begin(), words.end(), [&](const QString& word) { return text.contains(word); }));
}

/// distance_km(lat, lon, lat, lon)
void distance(sqlite3_context* context, int /*count*/, sqlite3_value** arguments)
{
    const auto spot = [&](int first) {
        return Spot{sqlite3_value_double(arguments[first]), sqlite3_value_double(arguments[first + 1])};
    };
    sqlite3_result_double(context, distanceKm(spot(0), spot(2)));
}

Json toJson(const SQLite::Column& column)
{
    // The type is that of the value in this row, not the one declared for the column. Text and
    // blobs both end up as strings.
    if (column.isNull())
        return nullptr;
    if (column.isInteger())
        return column.getInt64();
    if (column.isFloat())
        return column.getDouble();
    return column.getString();
}

} // namespace

Database::Database(const std::string& file)
    : sqlite(file.empty() ? ":memory:" : file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
{
    // SQLite keeps functions per connection, not in the file, so they are registered at each
    // opening. The third argument declares them deterministic, which lets SQLite reuse a result
    // for equal arguments.
    sqlite.createFunction("has_words", 2, true, nullptr, hasWords);
    sqlite.createFunction("distance_km", 4, true, nullptr, distance);
    // The foreign key setting also belongs to the connection; without it, deleting a listing would
    // leave its photos behind. Tables that exist are left as they are, so an edited column here
    // does not reach an older file.
    sqlite.exec(SCHEMA);
}

SQLite::Statement Database::prepare(const std::string& sql, const Values& values)
{
    SQLite::Statement statement(sqlite, sql);
    int index = 0;
    // Placeholders count from 1. Integers are tested before numbers in general, because
    // is_number() holds for them too and ids would be bound as doubles. Anything that is not null,
    // a number or a string, such as a boolean, makes get_ref() throw.
    for (const Json& value : values) {
        ++index;
        if (value.is_null())
            statement.bind(index);
        else if (value.is_number_integer())
            statement.bind(index, value.get<int64_t>());
        else if (value.is_number())
            statement.bind(index, value.get<double>());
        else
            statement.bind(index, value.get_ref<const std::string&>());
    }
    return statement;
}

Json Database::rows(const std::string& sql, const Values& values)
{
    // No match gives an empty array, not null. Columns are keyed by name, so of two with the same
    // name in a join the later one wins; an alias keeps both.
    Json all = Json::array();
    for (auto statement = prepare(sql, values); statement.executeStep();) {
        Json& next = all.emplace_back();
        for (int i = 0; i < statement.getColumnCount(); ++i)
            next[statement.getColumnName(i)] = toJson(statement.getColumn(i));
    }
    return all;
}

Json Database::row(const std::string& sql, const Values& values)
{
    // All matches are read before the first is kept, so a broad query needs its own LIMIT.
    Json all = rows(sql, values);
    return all.empty() ? Json() : std::move(all.front());
}

Json Database::column(const std::string& sql, const Values& values)
{
    Json all = Json::array();
    for (auto statement = prepare(sql, values); statement.executeStep();)
        all.push_back(toJson(statement.getColumn(0)));
    return all;
}

long long Database::number(const std::string& sql, const Values& values)
{
    auto statement = prepare(sql, values);
    statement.executeStep();
    return statement.getColumn(0).getInt64();
}

int Database::change(const std::string& sql, const Values& values)
{
    // exec() throws if the statement yields rows, so a SELECT or a RETURNING clause does not
    // belong here.
    return prepare(sql, values).exec();
}

long long Database::insert(const std::string& sql, const Values& values)
{
    change(sql, values);
    // The row id is remembered by the connection, not the statement. The lock must span both
    // steps, or another thread's insert could slip between them. An INSERT that is ignored leaves
    // the id of an earlier one.
    return sqlite.getLastInsertRowid();
}

} // namespace portal
