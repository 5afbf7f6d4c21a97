#pragma once

#include "portal/Server.h"

#include <string_view>

namespace portal {

/// The pieces of a text between separators, without the empty ones.
std::vector<std::string_view> split(std::string_view text, std::string_view separator);

/// The "name=value" pieces of a request's query, still encoded.
std::vector<std::string_view> queryPieces(const Request& request);

/// Fills a request's query, form and file from its target and body.
void decodeVariables(Request& request);

} // namespace portal
