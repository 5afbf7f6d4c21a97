/*
 * Gives the endpoints their common tools: reading and checking request variables, finding the user
 * by token, and turning a Selection into one page of rows. A Call locks the database when it is
 * built and holds the lock until it is destroyed or gives it up. The refusing functions throw a
 * Refusal, which carries the status and the body of the answer.
 */
#include "api/Call.h"

#include "data/Secrets.h"
#include "http/Forms.h"

#include <charconv>
#include <cmath>

namespace portal {
namespace {

constexpr long long LARGEST_PAGE = 1000000;

template <typename Number>
std::optional<Number> parse(std::string_view text)
{
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12" gives 12, while "12x", " 12" and "" give nothing, as
    // does a number too large for the type.
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

} // namespace

void refuse(int status, const std::string& detail)
{
    throw Refusal{status, {{"detail", detail}}};
}

void refuseField(const std::string& field, const std::string& message)
{
    throw Refusal{400, {{field, Json::array({message})}}};
}

Json found(Json row)
{
    if (row.is_null())
        refuse(404, "Не найдено.");
    return row;
}

Response reply(const Json& body, int status)
{
    // Invalid UTF-8 in a text is replaced; the default handler would make dump() throw.
    return {status, body.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

std::optional<long long> wholeNumber(std::string_view text)
{
    return text.starts_with('-') ? std::nullopt : parse<long long>(text);
}

std::string valueOf(const std::multimap<std::string, std::string>& variables, const std::string& name)
{
    // Equal keys in a multimap keep their order of insertion, so of several values this finds the
    // one put in first.
    return variables.contains(name) ? variables.lower_bound(name)->second : "";
}

void Selection::where(const std::string& condition, const Values& bound)
{
    // The text starts as "1", so even the first condition can follow an AND. Values are bound by
    // position and must keep the order of the question marks.
    conditions += " AND " + condition;
    values.insert(values.end(), bound.begin(), bound.end());
}

// UNION drops ids already found, so the recursion would end even if parents formed a circle.
void Selection::withinRegion(const std::string& column, long long region)
{
    where(column + " IN (WITH RECURSIVE tree (id) AS (VALUES (?) UNION "
                   "SELECT regions.id FROM regions JOIN tree ON parent_id = tree.id) SELECT id FROM tree)",
          {region});
}

// The mutex is not recursive: code that runs while the Call holds it must not lock the database
// again.
Call::Call(const Site& site, const Request& request, std::vector<long long> ids)
    : site(site), request(request), database(site.database), ids(std::move(ids)), lock(database.lock())
{
}

std::string Call::query(const std::string& name) const
{
    return valueOf(request.query, name);
}

std::optional<double> Call::queryNumber(const std::string& name) const
{
    const std::string text = query(name);
    const auto number = parse<double>(text);
    // Empty text counts as absent. The limit also keeps out infinity and NaN, for which the
    // comparison fails, so callers can cast the result to long long.
    if (!text.empty() && !(number && std::abs(*number) < 1e15))
        refuseField(name, "Введите число.");
    return number;
}

std::string Call::form(const std::string& name) const
{
    return valueOf(request.form, name);
}

long long Call::user() const
{
    const auto words = split(request.authorization, " ");
    if (words.size() != 2 || words[0] != "Token")
        refuse(401, "Требуется вход.");
    const Json token =
        database.row("SELECT user_id FROM tokens WHERE digest = ?", {tokenDigest(std::string(words[1]))});
    if (token.is_null())
        refuse(401, "Недействительный токен.");
    return token["user_id"];
}

void Call::requireOwnListing(long long listing) const
{
    // Runs first, so a missing token gives 401 before an unknown listing gives 404 or another
    // owner's gives 403.
    const long long asker = user();
    if (found(database.row("SELECT owner_id FROM listings WHERE id = ?", {listing}))["owner_id"] != asker)
        refuse(403, "Это объявление принадлежит другому пользователю.");
}

std::string Call::link(const std::string& collection, const Json& id) const
{
    return site.address + "/mobile_api/" + collection + '/' + id.dump() + '/';
}

std::string Call::ordering(const std::map<std::string, std::string>& allowed, const std::string& otherwise) const
{
    const std::string asked = query("ordering");
    std::string order;
    for (const std::string_view term : split(asked, ",")) {
        const bool falling = term.starts_with('-');
        // Only the mapped SQL reaches the statement; unknown terms are skipped. "-updated,foo"
        // gives "updated DESC, ", and the closing order completes the list after the comma.
        if (const auto known = allowed.find(std::string(term.substr(falling ? 1 : 0))); known != allowed.end())
            order += known->second + (falling ? " DESC, " : ", ");
    }
    return order + otherwise;
}

Json Call::page(const Selection& selection, long long usualSize) const
{
    // A web framework's format negotiation gives JSON to those who ask for it.
    if (query("format") != "json")
        refuse(406, "Добавьте format=json.");
    // A size of 0 becomes 1, so the division below never divides by zero.
    const long long size = std::clamp(wholeNumber(query("page_size")).value_or(usualSize), 1LL, LARGEST_PAGE);
    const long long number = wholeNumber(query("page")).value_or(1);
    const std::string from = " FROM " + selection.table + " WHERE " + selection.conditions;
    const long long count = database.number("SELECT count(*)" + from, selection.values);
    // Rounds up: 21 rows at 10 a page make 3 pages. An empty list still has one page, so page 1
    // answers with no rows and not with 404.
    const long long last = std::max(1LL, (count + size - 1) / size);
    if (number < 1 || number > last)
        refuse(404, "Такой страницы нет.");

    Values values = selection.values;
    // LIMIT and OFFSET stand last in the statement, so their values follow those of the
    // conditions. Page 3 at size 10 skips 20 rows.
    values.insert(values.end(), {size, (number - 1) * size});
    Json answer{{"count", count},
                {"next", number < last ? Json(pageLink(number + 1)) : Json()},
                {"previous", number > 1 ? Json(pageLink(number - 1)) : Json()}};
    answer["results"] = database.rows(
        "SELECT " + selection.columns + from + " ORDER BY " + selection.order + " LIMIT ? OFFSET ?", values);
    return answer;
}

std::string Call::pageLink(long long number) const
{
    // The format is left out, as some frameworks do: clients that follow a link add it where it is missing.
    std::string address = site.address + request.path + "?page=" + std::to_string(number);
    const auto pieces = queryPieces(request);
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        const bool isKept = !piece->starts_with("page=") && !piece->starts_with("format=");
        // When the search stops at the piece itself, no equal one came before it, so repeated
        // pieces enter the link once.
        if (isKept && std::find(pieces.begin(), piece, *piece) == piece)
            address.append("&").append(*piece);
    }
    return address;
}

} // namespace portal
