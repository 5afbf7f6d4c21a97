/*
 * Checks that decide whether a parsed portal answer has the expected shape, and the sets of member
 * names that reading is limited to. The checks share the signature of Shape and only look at the
 * record. Each name set is built on its first use and handed out by reference, so callers share
 * one copy.
 */
#include "flows/Shapes.h"

#include <algorithm>

bool Shapes::page(const Record& answer)
{
    const auto isLink = [](const Record& link) { return link.isNull() || link.isText(); };
    const Record results = answer["results"];
    // An empty "results" list passes, because all_of holds for no elements: a search without
    // matches is still a good page.
    return results.isList() && std::ranges::all_of(results, &Record::isObject) && isLink(answer["next"]) &&
           isLink(answer["previous"]);
}

bool Shapes::identified(const Record& answer)
{
    // An id of 0 counts as none.
    return answer["id"].integer() != 0;
}

bool Shapes::acknowledgement(const Record& answer)
{
    return answer.isObject();
}

const MemberNames& Shapes::readMembers()
{
    // Names carry no path, so one "id" serves listings, photos and regions alike.
    static const MemberNames names{
        // result pages
        "count", "next", "previous", "results",
        // listings, their photos and contacts
        "id", "images", "url", "caption", "price", "currency", "rooms", "guests_limit", "address", "description",
        "usercard", "phone", "email", "detail_url", "coords_x", "coords_y", "region", "addr_city", "addr_street",
        "addr_house", "deal_type", "property_type", "phones", "status",
        // regions
        "name", "kind", "parent",
        // the user's own records and token
        "token", "first_name", "last_name", "user", "usertype", "saved_searches", "saved_properties__properties_ids",
        // saved searches and saved listings
        "query", "created", "saved_properties_ids", "property", "property_detail"};
    return names;
}

const MemberNames& Shapes::pageIds()
{
    static const MemberNames names{"next", "results", "id"};
    return names;
}
