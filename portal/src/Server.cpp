/*
 * Runs the portal on the loopback address: construction runs the seeding step and starts
 * listening, destruction stops it. Each request goes first to the interceptor, which may supply a
 * substitute response, and otherwise to the router. The remaining methods hand over to the
 * interceptor or run SQL under the database lock.
 */
#include "portal/Server.h"

#include "api/Router.h"
#include "data/Database.h"
#include "data/Seed.h"
#include "http/Interceptor.h"
#include "http/Listener.h"

namespace portal {

// Members are built in the order declared: the database and the interceptor read options, so it
// must stand first. The listener, declared last, is destroyed first, while what its handler refers
// to still exists.
struct Server::Parts {
    explicit Parts(Options chosen)
        : options(std::move(chosen)), database(options.database), interceptor(options.logRequests)
    {
    }

    Options options;
    Database database;
    Interceptor interceptor;
    std::unique_ptr<Listener> listener;
};

Server::Server(Options options) : parts(std::make_unique<Parts>(std::move(options)))
{
    seedIfEmpty(parts->database, parts->options);
    start();
}

Server::~Server()
{
    stop();
}

std::string Server::address() const
{
    return "http://127.0.0.1:" + std::to_string(parts->options.port);
}

void Server::start()
{
    if (parts->listener)
        return;
    auto listener = std::make_unique<Listener>(parts->options.port);
    // Must come before address() is called for the site below, which then names the port the
    // listener reports. A later start() asks for that same port.
    parts->options.port = listener->port();
    parts->interceptor.open();
    listener->serve([this, site = Site{parts->database, address(), parts->options.passwordRounds,
                                       parts->options.database}](const Request& request) {
        std::optional<Response> substitute = parts->interceptor.intercept(request);
        return substitute ? std::move(*substitute) : route(site, request);
    });
    parts->listener = std::move(listener);
}

void Server::stop()
{
    parts->interceptor.close();
    parts->listener.reset();
}

std::vector<Request> Server::requests() const
{
    return parts->interceptor.requests();
}

void Server::clearRequests()
{
    parts->interceptor.clearRequests();
}

void Server::inject(Fault fault)
{
    parts->interceptor.inject(std::move(fault));
}

void Server::clearFaults()
{
    parts->interceptor.clearFaults();
}

void Server::release()
{
    parts->interceptor.release();
}

int Server::heldRequests() const
{
    return parts->interceptor.heldRequests();
}

void Server::execute(const std::string& sql)
{
    const auto lock = parts->database.lock();
    parts->database.connection().exec(sql);
}

long long Server::queryNumber(const std::string& sql)
{
    const auto lock = parts->database.lock();
    return parts->database.number(sql);
}

} // namespace portal
