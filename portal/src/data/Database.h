#pragma once

#include <SQLiteCpp/Database.h>
#include <nlohmann/json.hpp>

#include <mutex>

namespace portal {

using Json = nlohmann::ordered_json;
/// The values bound to the placeholders of a statement.
using Values = std::vector<Json>;

/// The portal's tables on one SQLite connection, which a thread may use while it holds lock().
class Database {
public:
    /// Opens or creates the file; an empty name keeps the data in memory.
    explicit Database(const std::string& file);

    [[nodiscard]] std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex); }
    SQLite::Database& connection() { return sqlite; }

    /// Every row, as an object of its columns.
    Json rows(const std::string& sql, const Values& values = {});
    /// The first row, or null.
    Json row(const std::string& sql, const Values& values = {});
    /// The first column of every row.
    Json column(const std::string& sql, const Values& values = {});
    /// The first column of the first row, which must exist.
    long long number(const std::string& sql, const Values& values = {});
    /// Runs a change and tells how many rows it touched.
    int change(const std::string& sql, const Values& values = {});
    /// Runs an INSERT and tells the new row's id.
    long long insert(const std::string& sql, const Values& values = {});

private:
    SQLite::Statement prepare(const std::string& sql, const Values& values);

    std::mutex mutex;
    SQLite::Database sqlite;
};

} // namespace portal
