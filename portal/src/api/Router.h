#pragma once

#include "api/Call.h"

namespace portal {

/// Carries a request out by the endpoint that its method and path name.
Response route(const Site& site, const Request& request);

} // namespace portal
