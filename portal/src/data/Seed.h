#pragma once

#include "data/Database.h"
#include "portal/Server.h"

namespace portal {

/// Fills a new database with regions, accounts and listings, the same every time but for dates and salts.
void seedIfEmpty(Database& database, const Options& options);

} // namespace portal
