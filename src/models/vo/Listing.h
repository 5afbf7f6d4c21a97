#pragma once

#include "platform/storage/Record.h"

/// What the client itself marks on listings and on pages of them.
namespace Listing {

/// Stands in for a saved listing that could not be fetched.
inline Record placeholder(const Record& id)
{
    return Record::object({{"id", id}, {"missing_property", "true"}});
}

inline bool isMissing(const Record& listing)
{
    return listing.has("missing_property");
}

/// Keys that mark a first page as one of published listings, or of saved ones.
inline constexpr auto OWN_PAGE = "isOwnProperty";
inline constexpr auto SAVED_PAGE = "isSavedProperty";

/// Whether a first page belongs to the user's account rather than to a search.
inline bool isAccountPage(const Record& page)
{
    return page[OWN_PAGE].isTruthy() || page[SAVED_PAGE].isTruthy();
}

} // namespace Listing
