#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace portal {

/// What the portal answers to a request.
struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    bool dropped = false;     ///< The connection is broken in place of an answer.
    bool unannounced = false; ///< The body goes in chunks, with no length given.
    /// When positive, the whole answer goes that many bytes at a time, `tricklePause` apart.
    std::size_t trickleBytes = 0;
    std::chrono::milliseconds tricklePause{0};
};

} // namespace portal
