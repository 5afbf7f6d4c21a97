#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace portal {

inline constexpr const char* DEMO_EMAIL = "demo@domivo.example";
inline constexpr const char* DEMO_PASSWORD = "domivo-demo";
/// An account with the demo password that has no phones and has saved and published nothing.
inline constexpr const char* NO_PHONE_EMAIL = "nophone@domivo.example";

/// How a portal is set up.
struct Options {
    int port = 0;                ///< 0: any free one.
    std::string database;        ///< An SQLite file; empty: in memory.
    int listings = 2000;         ///< How many listings a new database is seeded with.
    int passwordRounds = 600000; ///< PBKDF2 rounds for new passwords.
    bool logRequests = true;     ///< Whether Server::requests() is filled. The log holds passwords and has no bound.
};

/// A request as it arrived.
struct Request {
    std::string method;
    std::string target; ///< Path and query as sent.
    std::string path;
    std::string authorization;
    std::string contentType;
    std::string body;
    std::multimap<std::string, std::string> query;
    std::multimap<std::string, std::string> form; ///< A URL-encoded body, or the text parts of a multipart one.
    std::string fileName;                         ///< Of the file part of a multipart body.
    std::string file;
};

/// A misbehaviour that a test orders for chosen requests.
struct Fault {
    enum class Kind {
        Drop,   ///< Close the connection without a complete answer; the request is not carried out.
        Answer, ///< Give the canned answer below; the request is not carried out.
        Hold,   ///< Wait for Server::release(), then carry the request out.
    };
    Kind kind = Kind::Drop;
    std::string method;                       ///< Empty: any but HEAD, the connectivity probe.
    std::string targetContains;               ///< Empty: any.
    std::function<bool(const Request&)> when; ///< A further test. Runs on a server thread; must not call the server.
    int skip = 0;                             ///< Matching requests to let through first.
    int times = 1;                            ///< -1: for ever.
    int status = 500;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    bool unannounced = false; ///< The body goes in chunks, with no length given.
    /// When positive, the answer goes out so many bytes at a time, its status line and headers too, `tricklePause`
    /// apart, as from a server or a network that wears a client down.
    std::size_t trickleBytes = 0;
    std::chrono::milliseconds tricklePause{0};
};

/// The real-estate portal, served on loopback from threads of its own. Map tiles need a QGuiApplication.
class Server {
public:
    /// Is listening on return; throws when the port or the database cannot be had.
    explicit Server(Options options = {});
    ~Server();

    /// "http://127.0.0.1:PORT"
    std::string address() const;
    /// Closes every connection at once. Held requests are not carried out.
    void stop();
    /// Listens again, on the same port and with the same data.
    void start();

    /// In order of arrival, logged on arrival, without HEAD probes.
    std::vector<Request> requests() const;
    void clearRequests();

    /// Of several faults that match a request, the oldest strikes.
    void inject(Fault fault);
    /// Requests that are already held stay so.
    void clearFaults();
    /// Lets the requests go on that are held now.
    void release();
    int heldRequests() const;

    /// Runs SQL statements, so that a test can arrange data.
    void execute(const std::string& sql);
    /// The first column of the first row; throws when there is no row.
    long long queryNumber(const std::string& sql);

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace portal
