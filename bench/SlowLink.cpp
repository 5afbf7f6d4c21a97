/*
 * Measures how long the results view takes to show its photos over a link of a modem's speed,
 * against the time that the carried bytes alone would need. A relay on loopback, with a thread of
 * its own, stands between the application and the portal and lets bytes through only as an
 * allowance for each direction fills up. The result page is fetched from the portal directly and
 * its addresses are rewritten to the relay, so that the clock covers what the view loads and not
 * the page. The relay's thread and the main thread share just the byte counters and the stop flag,
 * all atomic.
 */
#include "Constants.h"
#include "FrameMeter.h"
#include "Measures.h"
#include "Report.h"
#include "customComponents/ListingPhoto.h"
#include "flows/Navigator.h"
#include "flows/Portal.h"
#include "models/ResultsModel.h"
#include "portal/Server.h"

#include <QElapsedTimer>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <list>
#include <thread>

using namespace Report;

namespace {

/// 56 kbit/s.
constexpr double MODEM_BYTES_PER_SECOND = 7'000;
// When the bytes alone need 20 s, the photos may take 25 s.
constexpr double ALLOWED_OVER_THE_LINK = 1.25;
constexpr int LISTINGS = 20;

/// Carries every connection to a server on loopback over one link of so many bytes a second each way, which they
/// share as the connections of a phone share its mobile link.
class Link {
public:
    // The thread starts last, when the socket listens and port_ is known, so clients may connect
    // as soon as the constructor returns.
    Link(quint16 serverPort, double bytesPerSecond)
        : serverPort_(serverPort), bytesPerSecond_(bytesPerSecond), listener_(socket(AF_INET, SOCK_STREAM, 0))
    {
        // Port 0 lets the system pick a free one, which getsockname() reads back into the same
        // structure.
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, SOMAXCONN) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("The link cannot listen");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { run(); });
    }

    ~Link()
    {
        // The loop looks at the flag once a turn, and poll() waits 5 ms at most. The listener is
        // closed after the join, as the thread uses it until then.
        stopping_ = true;
        thread_.join();
        close(listener_);
    }

    QString address() const { return QString("http://127.0.0.1:%1").arg(port_); }
    /// Bytes carried towards the client so far, and towards the server.
    qint64 carriedDown() const { return down_; }
    qint64 carriedUp() const { return up_; }

private:
    /// What each side has sent that the link has yet to carry: a few packets, so that the rest waits in the sender.
    static constexpr std::size_t ROOM = 4096;
    /// What one connection may carry before the next has its turn.
    static constexpr std::size_t TURN = 256;
    static constexpr int TICK_MS = 5;

    // `up` holds bytes read from the client for the server, `down` those read from the server for
    // the client. A side that is gone is only marked here; run() decides when to close both
    // sockets.
    struct Pair {
        int client;
        int server;
        std::string up;
        std::string down;
        bool isClientGone = false;
        bool isServerGone = false;
    };

    static sockaddr_in loopback(quint16 port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void run()
    {
        std::list<Pair> pairs;
        double upAllowance = 0;
        double downAllowance = 0;
        auto last = std::chrono::steady_clock::now();
        while (!stopping_) {
            std::vector<pollfd> watched{{listener_, POLLIN, 0}};
            for (const Pair& pair : pairs) {
                // A full buffer is not watched for input. Its unread data would make poll() return
                // at once, turn after turn, until the link had carried some of it.
                watched.push_back({pair.client, static_cast<short>(pair.up.size() < ROOM ? POLLIN : 0), 0});
                watched.push_back({pair.server, static_cast<short>(pair.down.size() < ROOM ? POLLIN : 0), 0});
            }
            poll(watched.data(), watched.size(), TICK_MS);
            if ((watched.front().revents & POLLIN) != 0)
                connect(pairs);
            // Every socket is tried, whatever poll() said of it, so a pair that connect() has just
            // added needs no entry in `watched`.
            for (Pair& pair : pairs) {
                take(pair.client, pair.up, pair.isClientGone);
                take(pair.server, pair.down, pair.isServerGone);
            }

            const auto now = std::chrono::steady_clock::now();
            // Counted from the clock and not in ticks, since poll() returns early whenever data
            // arrive.
            const double gained = bytesPerSecond_ * std::chrono::duration<double>(now - last).count();
            last = now;
            // No more than a tick or two saved up, as a link does not store what it did not carry.
            const double most = bytesPerSecond_ * 2 * TICK_MS / 1000.0;
            upAllowance = std::min(most, upAllowance + gained);
            downAllowance = std::min(most, downAllowance + gained);
            // Each direction spends an allowance of its own, so requests do not slow the photos
            // down.
            up_ += share(pairs, &Pair::up, &Pair::server, upAllowance);
            down_ += share(pairs, &Pair::down, &Pair::client, downAllowance);

            for (auto pair = pairs.begin(); pair != pairs.end();) {
                // What the server sent before it closed still goes to the client.
                if (!pair->isClientGone && !(pair->isServerGone && pair->down.empty())) {
                    // A pair stays while its client is there and the server is either open or has
                    // bytes left in `down`. Once the client is gone, nobody is left to read them
                    // and the pair goes at once.
                    ++pair;
                    continue;
                }
                close(pair->client);
                close(pair->server);
                pair = pairs.erase(pair);
            }
            // The next turn begins with another connection.
            if (!pairs.empty())
                pairs.splice(pairs.end(), pairs, pairs.begin());
        }
        // Connections that are still open when the link stops are cut here, by the thread that
        // owns the list.
        for (const Pair& pair : pairs) {
            close(pair.client);
            close(pair.server);
        }
    }

    void connect(std::list<Pair>& pairs) const
    {
        const int client = accept(listener_, nullptr, nullptr);
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = loopback(serverPort_);
        // The `::` is needed because this method hides the system call of the same name.
        if (client < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(client);
            close(server);
            return;
        }
        // Without this the system may hold small pieces back until earlier ones are acknowledged,
        // a delay that the link's speed does not account for.
        for (const int socket : {client, server}) {
            const int on = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        }
        pairs.push_back({client, server});
    }

    static void take(int from, std::string& buffer, bool& isGone)
    {
        // Needed for more than speed: recv() with no room to fill returns 0, which below would
        // pass for a closed connection.
        if (buffer.size() >= ROOM)
            return;
        char data[ROOM];
        const ssize_t read = recv(from, data, ROOM - buffer.size(), MSG_DONTWAIT);
        if (read > 0)
            buffer.append(data, static_cast<std::size_t>(read));
        else if (read == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            isGone = true;
    }

    /// Sends what the allowance lets through, a turn at a time for each connection that has something to send.
    static qint64 share(std::list<Pair>& pairs, std::string Pair::*buffer, int Pair::*to, double& allowance)
    {
        qint64 carried = 0;
        // Passes repeat until less than one byte is allowed or a whole pass has sent nothing,
        // because the buffers are empty or the receivers are full.
        for (bool anySent = true; anySent && allowance >= 1;) {
            anySent = false;
            for (Pair& pair : pairs) {
                std::string& waiting = pair.*buffer;
                // With 700 bytes allowed and three full buffers, the turns are 256, 256 and 188.
                // With 70.6 allowed, the first connection sends 70 and the remaining 0.6 counts
                // towards the next tick.
                const auto size = std::min({waiting.size(), TURN, static_cast<std::size_t>(allowance)});
                if (size == 0)
                    continue;
                // Neither flag may be dropped: a slow receiver would block all connections, and a
                // closed one would raise SIGPIPE and end the process.
                const ssize_t sent = send(pair.*to, waiting.data(), size, MSG_DONTWAIT | MSG_NOSIGNAL);
                if (sent <= 0)
                    continue;
                waiting.erase(0, static_cast<std::size_t>(sent));
                allowance -= static_cast<double>(sent);
                carried += sent;
                anySent = true;
            }
        }
        return carried;
    }

    const quint16 serverPort_;
    const double bytesPerSecond_;
    const int listener_;
    quint16 port_ = 0;
    std::atomic_bool stopping_ = false;
    std::atomic<qint64> down_ = 0;
    std::atomic<qint64> up_ = 0;
    std::thread thread_;
};

/// The application with every address of the portal behind the link.
class OnSlowLink : public FrameMeter {
public:
    OnSlowLink(const portal::Server& server, const Link& link) : server_(server), link_(link)
    {
        Settings settings = Settings::fromEnvironment();
        // Set before launch(), so that the application starts with the link's address for all
        // three.
        settings.siteAddress = settings.imageAddress = settings.probeAddress = link.address();
        launch(settings);
    }

    struct Figures {
        double seconds;
        double linkSeconds;
        int photos;
        int whole;
    };

    /// Opens the results on a first page fetched beside the link, and waits until every card has its photo or the
    /// picture for none.
    Figures openResults(double bytesPerSecond)
    {
        // The portal's own address, past the link: the page costs none of the link's bytes.
        const QString portalAddress = QString::fromStdString(server_.address());
        QByteArray page;
        ListenerSet owner;
        get<Portal>()
            .get(portalAddress + Constants::DATABASE_PROPERIES_URL)
            .withQuery({{"page_size", QString::number(LISTINGS)}})
            .withFormat()
            .download(
                owner, [&page](const QByteArray& answer) { page = answer; }, [] {});
        settle();
        // Its photos come over the link.
        get<ResultsModel>().setResultsString(page.replace(portalAddress.toUtf8(), link_.address().toUtf8()));

        // The link has been counting since it was made, so only the growth from here on belongs to
        // this measurement.
        const qint64 down = link_.carriedDown();
        const qint64 up = link_.carriedUp();
        QElapsedTimer timer;
        timer.start();
        get<Navigator>().open(Screen::ListResultsView);
        while (!haveAllCome()) {
            if (timer.elapsed() > 600'000)
                throw std::runtime_error("The photos did not come in ten minutes");
            frame();
        }
        const double seconds = static_cast<double>(timer.elapsed()) / 1000;
        // Both directions run side by side, so the busier one sets the least time: 140,000 bytes
        // down and 20,000 up at 7,000 a second need 20 s, not 23.
        const double carried = static_cast<double>(std::max(link_.carriedDown() - down, link_.carriedUp() - up));
        const auto photos = all<ListingPhoto>();
        // A card that shows the picture for none ends the wait too, but does not count as whole.
        const auto whole = std::ranges::count_if(photos, [this](ListingPhoto* photo) {
            return !findAll([](const Sprite& sprite) { return sprite.objectName() == "photo"; }, photo).empty();
        });
        return {seconds, carried / bytesPerSecond, static_cast<int>(photos.size()), static_cast<int>(whole)};
    }

private:
    bool haveAllCome() const
    {
        const auto photos = all<ListingPhoto>();
        const auto isShown = [](const Sprite& sprite) {
            return sprite.objectName() == "photo" || sprite.objectName() == "noImage";
        };
        // Before the first cards exist the list is empty, and all_of() alone would call that
        // finished.
        return !photos.empty() &&
               std::ranges::all_of(photos, [&](ListingPhoto* photo) { return !findAll(isShown, photo).empty(); });
    }

    const portal::Server& server_;
    const Link& link_;
};

} // namespace

void measureSlowLink(const Effort& effort)
{
    const double bytesPerSecond = MODEM_BYTES_PER_SECOND * effort.linkSpeedUp;
    const portal::Server server({.listings = LISTINGS, .logRequests = false});
    // The order of these three matters: the link needs the server's port, and the application
    // refers to both, so it has to be destroyed first.
    const Link link(QUrl(QString::fromStdString(server.address())).port(), bytesPerSecond);
    OnSlowLink app(server, link);
    const OnSlowLink::Figures figures = app.openResults(bytesPerSecond);
    row(QString("the photos of the first screen of rows over a shared 56 kbit/s link, %1 of %2 whole")
            .arg(figures.whole)
            .arg(figures.photos),
        figures.seconds, figures.linkSeconds, ALLOWED_OVER_THE_LINK * figures.linkSeconds, "s",
        "the link's own time for those bytes");
}
