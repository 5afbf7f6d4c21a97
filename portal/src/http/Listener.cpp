#include "http/Listener.h"

#include "http/Forms.h"

#include <httplib.h>

#include <future>
#include <list>
#include <poll.h>
#include <system_error>

namespace portal {
namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr const char* SENT_CONTENT_TYPE = "X-Sent-Content-Type";
constexpr time_t IDLE_SECONDS = 300;
constexpr size_t LARGEST_BODY = size_t{128} << 20;
constexpr size_t CHUNK = size_t{64} << 10;

/// The connection that this thread serves; httplib does not tell its handlers.
thread_local int servedSocket = -1;

void enable(int socket, int level, int option)
{
    const int on = 1;
    setsockopt(socket, level, option, &on, sizeof on);
}

/// Makes httplib hand the body over untouched (it refuses forms over 8 KB) and send the answer as it is.
void prepare(httplib::Request& request)
{
    const std::string contentType = request.get_header_value("Content-Type");
    for (const char* header : {"Content-Type", SENT_CONTENT_TYPE, "Accept-Encoding"})
        request.headers.erase(header);
    request.set_header(SENT_CONTENT_TYPE, contentType);
    // Without a length it would wait for a body until the connection closes.
    if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding"))
        request.set_header("Content-Length", "0");
}

Request translate(const httplib::Request& sent)
{
    Request request{.method = sent.method,
                    .target = sent.target,
                    .path = sent.path,
                    .authorization = sent.get_header_value("Authorization"),
                    .contentType = sent.get_header_value(SENT_CONTENT_TYPE),
                    .body = sent.body};
    decodeVariables(request);
    return request;
}

void drop(const httplib::Request& request)
{
    // Clients silently repeat a GET that got no byte at all on a reused connection, which would hide the fault.
    constexpr std::string_view TORN_ANSWER = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
    if (request.method == "GET")
        send(servedSocket, TORN_ANSWER.data(), TORN_ANSWER.size(), MSG_NOSIGNAL);
    shutdown(servedSocket, SHUT_RDWR);
}

/// Writes the whole answer by hand, a few bytes at a time, and ends the connection. A client that hangs up, or a
/// portal that closes the connection, ends it at once.
void trickle(const Response& response)
{
    std::string raw = "HTTP/1.1 " + std::to_string(response.status) +
                      " Slowly\r\nContent-Type: " + response.contentType +
                      "\r\nContent-Length: " + std::to_string(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers)
        raw.append(name).append(": ").append(value).append("\r\n");
    raw.append("\r\n").append(response.body);
    // A client sends nothing more while it waits for its answer, so anything to read is the end of the connection.
    pollfd ended{.fd = servedSocket, .events = POLLIN, .revents = 0};
    for (std::size_t sent = 0; sent < raw.size(); sent += response.trickleBytes) {
        const auto pause = static_cast<int>(response.tricklePause.count());
        if ((sent > 0 && poll(&ended, 1, pause) != 0) ||
            send(servedSocket, raw.data() + sent, std::min(response.trickleBytes, raw.size() - sent), MSG_NOSIGNAL) < 0)
            break;
    }
    shutdown(servedSocket, SHUT_RDWR);
}

void sendInChunks(httplib::Response& out, Response response)
{
    const auto body = std::make_shared<std::string>(std::move(response.body));
    out.set_chunked_content_provider(response.contentType, [body](size_t offset, httplib::DataSink& sink) {
        if (offset >= body->size()) {
            sink.done();
            return true;
        }
        return sink.write(body->data() + offset, std::min(CHUNK, body->size() - offset));
    });
}

} // namespace

/// httplib's protocol handling under an accept loop of our own: the library's loop has a fixed pool of workers and
/// waits for idle connections when it stops.
class Listener::Engine : public httplib::Server {
public:
    explicit Engine(int wanted)
    {
        // The default, SO_REUSEPORT, would let two portals share a port unnoticed.
        set_socket_options([](int socket) { enable(socket, SOL_SOCKET, SO_REUSEADDR); });
        set_payload_max_length(LARGEST_BODY);
        set_keep_alive_timeout(IDLE_SECONDS);
        set_keep_alive_max_count(std::numeric_limits<int>::max());
        port = wanted == 0 ? bind_to_any_port(LOOPBACK) : bind_to_port(LOOPBACK, wanted) ? wanted : -1;
        if (port < 0 || ::listen(svr_sock_, SOMAXCONN) != 0)
            throw std::system_error(errno, std::generic_category(), "cannot listen on port " + std::to_string(wanted));
    }

    ~Engine() override
    {
        closing = true;
        shutdown(svr_sock_, SHUT_RDWR);
        if (acceptor.joinable())
            acceptor.join();
        for (const Connection& connection : connections)
            shutdown(connection.socket, SHUT_RDWR);
        connections.clear();
        close(svr_sock_);
    }

    void serve(Listener::Handler handler)
    {
        const auto answer = [handler = std::move(handler)](const httplib::Request& sent, httplib::Response& out) {
            Response response = handler(translate(sent));
            if (response.dropped)
                drop(sent);
            else if (response.trickleBytes > 0)
                trickle(response);
            out.status = response.status;
            out.headers.insert(response.headers.begin(), response.headers.end());
            if (response.unannounced) {
                sendInChunks(out, std::move(response));
                return;
            }
            if (!response.body.empty())
                out.set_header("Content-Type", response.contentType);
            out.body = std::move(response.body);
        };
        Get(".*", answer).Post(".*", answer).Put(".*", answer).Patch(".*", answer).Delete(".*", answer);
        acceptor = std::thread([this] { acceptConnections(); });
    }

    int port = -1;

private:
    /// An accepted socket and the thread that serves it. The socket outlives the thread, so it is safe to shut down.
    struct Connection {
        Connection(Engine& engine, int accepted)
            : socket(accepted), served(std::async(std::launch::async, &Engine::converse, &engine, accepted))
        {
        }
        ~Connection()
        {
            served.wait();
            close(socket);
        }
        bool ended() const { return served.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

        int socket;
        std::future<void> served;
    };

    void acceptConnections()
    {
        while (!closing) {
            const int socket = accept4(svr_sock_, nullptr, nullptr, SOCK_CLOEXEC);
            connections.remove_if(std::mem_fn(&Connection::ended));
            if (socket >= 0)
                connections.emplace_back(*this, socket);
        }
    }

    void converse(int socket)
    {
        servedSocket = socket;
        enable(socket, IPPROTO_TCP, TCP_NODELAY);
        // Despite its name, this only wraps a socket in a stream.
        httplib::detail::process_client_socket(socket, IDLE_SECONDS, 0, IDLE_SECONDS, 0, [&](httplib::Stream& stream) {
            bool closed = false;
            while (!closed && process_request(stream, false, closed, prepare)) {
            }
            return true;
        });
        shutdown(socket, SHUT_RDWR);
    }

    std::atomic<bool> closing = false;
    std::thread acceptor;
    std::list<Connection> connections;
};

Listener::Listener(int port) : engine(std::make_unique<Engine>(port)) {}

Listener::~Listener() = default;

int Listener::port() const
{
    return engine->port;
}

void Listener::serve(Handler handler)
{
    engine->serve(std::move(handler));
}

} // namespace portal
