/*
 * Finds the endpoint for a request and turns refusals and standard exceptions into responses. The
 * path is reduced to a pattern with its numbers taken out; pattern and method select a function
 * from ROUTES, which gets a Call holding those numbers. An unknown path gives 404, a known one
 * with an unlisted method 405.
 */
#include "api/Router.h"

#include "api/Endpoints.h"
#include "http/Forms.h"

#include <cctype>
#include <iostream>

namespace portal {
namespace {

using Endpoint = Response (*)(Call&);

/// The endpoints by path and method; "#" stands for a number.
const std::map<std::string, std::map<std::string, Endpoint>> ROUTES{
    {"/mobile_api/auth/token", {{"POST", issueToken}}},
    {"/mobile_api/auth/register", {{"POST", registerUser}}},
    {"/mobile_api/auth/reset-password", {{"POST", resetPassword}}},
    {"/mobile_api/user", {{"GET", showUser}}},
    {"/mobile_api/user_person", {{"GET", showPerson}}},
    {"/mobile_api/regions", {{"GET", listRegions}}},
    {"/mobile_api/regions/#", {{"GET", showRegion}}},
    {"/mobile_api/properties", {{"GET", searchListings}, {"POST", createListing}}},
    {"/mobile_api/properties/#", {{"GET", showListing}, {"PUT", updateListing}, {"DELETE", deleteListing}}},
    {"/mobile_api/properties-on-map", {{"GET", searchMap}}},
    {"/mobile_api/properties-images", {{"POST", uploadPhoto}}},
    {"/mobile_api/properties-images/#", {{"DELETE", deletePhoto}}},
    {"/mobile_api/saved-properties", {{"GET", listSavedListings}, {"POST", saveListing}}},
    {"/mobile_api/saved-properties/#/delete_by_property_id", {{"POST", unsaveListing}}},
    {"/mobile_api/saved-searches", {{"GET", listSavedSearches}, {"POST", saveSearch}}},
    {"/mobile_api/saved-searches/#", {{"DELETE", deleteSavedSearch}}},
    {"/photos/#.jpg", {{"GET", showPhoto}}},
    {"/tiles/#/#/#.png", {{"GET", showTile}}},
};

/// A path as ROUTES spells it, without a trailing slash, and the numbers taken out of it.
struct Shape {
    std::string pattern;
    // Kept in path order, which is how Call::id() counts them.
    std::vector<long long> numbers;
};

// Looks for a number before the first dot of each segment: "/photos/12.jpg" becomes
// "/photos/#.jpg" with 12, and "/tiles/3/4/5.png" becomes "/tiles/#/#/#.png" with 3, 4 and 5.
// Digits too many for a long long stay in the pattern as text, which then matches no route.
Shape shapeOf(const std::string& path)
{
    Shape shape;
    for (std::string_view segment : split(path, "/")) {
        shape.pattern += '/';
        const std::string_view stem = segment.substr(0, segment.find('.'));
        if (const auto number = wholeNumber(stem)) {
            shape.numbers.push_back(*number);
            shape.pattern += '#';
            segment.remove_prefix(stem.size());
        }
        shape.pattern += segment;
    }
    return shape;
}

/// A POST may name the method that it stands for in its form.
std::string methodOf(const Request& request)
{
    std::string method = valueOf(request.form, "_method");
    if (request.method != "POST" || method.empty())
        return request.method == "HEAD" ? "GET" : request.method;
    for (char& letter : method)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return method;
}

Response dispatch(const Site& site, const Request& request)
{
    Shape shape = shapeOf(request.path);
    // The root is answered before a Call exists, so it neither waits for the database nor looks at
    // a token.
    if (shape.pattern.empty() && request.path.find_first_not_of('/') == std::string::npos)
        return reply({{"name", "domivo-portal"}, {"data", site.dataFile}});
    // Like the routers of web frameworks, it matches no path with an empty segment, such as "//mobile_api/".
    const bool hasEmptySegment = request.path.find("//") != std::string::npos;
    const auto methods = ROUTES.find(shape.pattern);
    // A "#" written in the path itself would pass for the placeholder without supplying a number,
    // and Call::id() would then find none.
    if (methods == ROUTES.end() || hasEmptySegment || request.path.find('#') != std::string::npos)
        refuse(404, "Такого адреса нет.");
    const auto endpoint = methods->second.find(methodOf(request));
    if (endpoint == methods->second.end())
        refuse(405, "Метод не поддерживается.");
    // Waits for the database and holds it until the function ends, so the tests that need no data
    // come before.
    Call call(site, request, std::move(shape.numbers));
    // A bad token is refused even where none is needed.
    if (!request.authorization.empty())
        call.user();
    return endpoint->second(call);
}

} // namespace

Response route(const Site& site, const Request& request)
{
    try {
        return dispatch(site, request);
    } catch (const Refusal& refusal) {
        // Refusal is not derived from std::exception, so it needs a handler of its own. By now the
        // Call is destroyed and its lock released.
        return reply(refusal.body, refusal.status);
    } catch (const std::exception& error) {
        // The error's text goes to the error stream alone; the client gets a fixed message.
        std::cerr << "domivo-portal: " << request.method << ' ' << request.path << ": " << error.what() << '\n';
        return reply({{"detail", "Внутренняя ошибка."}}, 500);
    }
}

} // namespace portal
