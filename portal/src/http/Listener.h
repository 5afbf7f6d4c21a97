#pragma once

#include "http/Response.h"
#include "portal/Server.h"

namespace portal {

/// Speaks HTTP on a loopback port, a thread to a connection. Its destruction cuts every connection at once.
class Listener {
public:
    using Handler = std::function<Response(const Request&)>;

    /// Takes the port, or any free one for 0; throws when it cannot.
    explicit Listener(int port);
    ~Listener();

    int port() const;
    /// Starts answering. The handler is called on many threads at once.
    void serve(Handler handler);

private:
    class Engine;
    std::unique_ptr<Engine> engine;
};

} // namespace portal
