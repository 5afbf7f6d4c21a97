#pragma once

#include "data/Database.h"
#include "http/Response.h"
#include "portal/Server.h"

#include <optional>

namespace portal {

/// What all requests share.
struct Site {
    Database& database;
    std::string address;
    int passwordRounds;
    /// The SQLite file, or empty for one in memory; said at the root, so that a script can tell its own portal.
    std::string dataFile;
};

/// Thrown to end a request with an error status.
struct Refusal {
    int status;
    Json body;
};

[[noreturn]] void refuse(int status, const std::string& detail);
[[noreturn]] void refuseField(const std::string& field, const std::string& message);
/// Passes a row through, and refuses with 404 when it is null.
Json found(Json row);
Response reply(const Json& body, int status = 200);

/// Digits only.
std::optional<long long> wholeNumber(std::string_view text);

/// The rows of a list: a table, the conditions on it and their order. Only `values` may come from a request.
struct Selection {
    std::string columns;
    std::string table;
    std::string order = "id";
    std::string conditions = "1";
    Values values;

    void where(const std::string& condition, const Values& bound);
    /// Keeps the rows whose column names the region or anything below it.
    void withinRegion(const std::string& column, long long region);
};

/// One request being carried out, which has the database to itself.
class Call {
public:
    Call(const Site& site, const Request& request, std::vector<long long> ids);

    /// A number in the path.
    long long id(size_t index = 0) const { return ids.at(index); }
    /// A query variable; empty when absent.
    std::string query(const std::string& name) const;
    /// A query variable that must be a number when it is given.
    std::optional<double> queryNumber(const std::string& name) const;
    /// A form variable; empty when absent.
    std::string form(const std::string& name) const;

    /// The id of the token's user; refuses with 401 without a valid token.
    long long user() const;
    /// Refuses unless the listing exists and is the user's own.
    void requireOwnListing(long long listing) const;

    /// The absolute address of a record of the API.
    std::string link(const std::string& collection, const Json& id) const;
    /// The SQL order that the `ordering` variable asks for, from the terms allowed by name.
    std::string ordering(const std::map<std::string, std::string>& allowed, const std::string& otherwise) const;
    /// The page of a list that the request asks for, with the links to its neighbours.
    Json page(const Selection& selection, long long usualSize = 10) const;

    /// Lets other requests go on while this one does slow work that needs no data.
    void leaveDatabase() { lock.unlock(); }

    const Site& site;
    const Request& request;
    Database& database;

private:
    std::string pageLink(long long number) const;

    std::vector<long long> ids;
    std::unique_lock<std::mutex> lock;
};

/// The first value of a variable; empty when absent.
std::string valueOf(const std::multimap<std::string, std::string>& variables, const std::string& name);

} // namespace portal
