/*
 * Lists regions and shows single ones, with the parent's id replaced by a link to its record. The
 * filters can be combined, as each adds its condition to one Selection.
 */
#include "api/Endpoints.h"

namespace portal {
namespace {

const std::string COLUMNS = "id, name, kind, parent_id AS parent";

void linkParent(const Call& call, Json& region)
{
    // A region without a parent keeps the null.
    if (Json& parent = region["parent"]; !parent.is_null())
        parent = call.link("regions", parent);
}

} // namespace

Response listRegions(Call& call)
{
    Selection regions{COLUMNS, "regions", call.ordering({{"name", "name"}, {"subdomain", "subdomain"}}, "id")};
    if (const std::string kind = call.query("kind"); !kind.empty())
        regions.where("kind = ?", {kind});
    if (const auto parent = call.queryNumber("parent"))
        regions.where("parent_id = ?", {*parent});
    // Tested on parent_id, the tree yields the ancestor's children and all below them, but not the
    // ancestor itself.
    if (const auto ancestor = call.queryNumber("parent_tree"))
        regions.withinRegion("parent_id", static_cast<long long>(*ancestor));
    Json page = call.page(regions);
    for (Json& region : page["results"])
        linkParent(call, region);
    return reply(page);
}

Response showRegion(Call& call)
{
    Json region = found(call.database.row("SELECT " + COLUMNS + " FROM regions WHERE id = ?", {call.id()}));
    linkParent(call, region);
    return reply(region);
}

} // namespace portal
