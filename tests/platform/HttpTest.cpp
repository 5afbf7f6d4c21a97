#include "platform/net/HttpClient.h"
#include "platform/net/StallWatch.h"
#include "support/HeldTimer.h"
#include "support/Patience.h"
#include "support/Sanitizer.h"
#include "support/TestDevices.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gmock/gmock.h>

#include <deque>
#include <numeric>

TEST(StallWatch, GivesUpOnSilenceAndOnATrickleButNotOnASlowNetwork)
{
    struct Case {
        const char* what;
        qint64 firstSecond;
        qint64 perSecond;
        Duration lasting;
        std::optional<Duration> givenUpAt;
    };
    constexpr qint64 ENOUGH = HttpClient::STALL_BYTES;
    for (const Case& c : {
             Case{"silence", 0, 0, 60s, 30s},
             {"a byte a second", 1, 1, 60s, 30s},
             {"a hundred bytes a second", 100, 100, 60s, 30s},
             {"just too little", 0, (ENOUGH - 1) / 30, 90s, 30s},
             {"a burst, then a byte a second", 1 << 20, 1, 90s, 31s},
             {"11 MB at 256 kbit/s", 32'000, 32'000, 344s, std::nullopt},
             {"mobile data at 40 kbit/s", 5'000, 5'000, 300s, std::nullopt},
         }) {
        ManualClock clock;
        std::optional<Duration> givenUpAt;
        StallWatch watch(clock, HttpClient::STALL_LIMIT, ENOUGH, [&] { givenUpAt = clock.now(); });
        qint64 moved = 0;
        for (Duration time = 0s; time < c.lasting && !givenUpAt; time += 1s) {
            clock.advance(1s);
            moved += time == 0s ? c.firstSecond : c.perSecond;
            watch.moved(moved);
        }
        EXPECT_EQ(givenUpAt, c.givenUpAt) << c.what;
    }
}

/// A server that takes connections and never says a word.
class SilentServer : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen(QHostAddress::LocalHost)); }

    QString address() const { return QString("http://127.0.0.1:%1/").arg(server.serverPort()); }

    /// Connections accepted so far, and how many of them the client has closed.
    void waitFor(int open, int closed)
    {
        const QDeadlineTimer deadline(PATIENCE);
        while (server.hasPendingConnections() || opened != open || this->closed != closed) {
            if (deadline.hasExpired())
                FAIL() << opened << " connections were opened and " << this->closed << " closed";
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++opened;
                QObject::connect(socket, &QTcpSocket::disconnected, [this] { ++this->closed; });
            }
            QTest::qWait(1);
        }
    }

    ManualClock clock;
    QTcpServer server;
    int opened = 0;
    int closed = 0;
};

TEST_F(SilentServer, AnOwnerThatEndsClosesItsConnectionAndQuittingClosesAllAtOnce)
{
    auto client = std::make_unique<HttpClient>(clock, "test");
    std::array<ListenerSet, 3> owners;
    for (ListenerSet& owner : owners)
        client->send(owner, {.url = address()}, [](const HttpResponse&) { ADD_FAILURE(); });
    waitFor(3, 0);

    owners[0].clear();
    waitFor(3, 1);
    EXPECT_TRUE(client->isBusy());

    // Waiting for the silent server would last until the stall limit, half a minute.
    const HeldTimer quitting;
    client.reset();
    if (!IS_SANITIZED) {
        EXPECT_LT(quitting.elapsed(), 5000);
    }
    waitFor(3, 3);
}

/// A host behind a slow link: it takes every connection, answers each with the head of a long answer, and sends the
/// rest only as the test says, while the client's clock passes as the test says.
class SlowHost : public testing::Test {
protected:
    struct Transfer {
        ListenerSet owner;
        qint64 loaded = 0;
        std::optional<Duration> failedAt;
    };

    static constexpr const char* LONG_ANSWER = "HTTP/1.1 200 OK\r\nContent-Length: 50000000\r\n\r\n";

    void SetUp() override { ASSERT_TRUE(server.listen(QHostAddress::LocalHost)); }

    /// A request for `path` whose answer never ends unless the test sends it whole.
    Transfer& send(const QString& path, bool isPicture = false)
    {
        Transfer& transfer = transfers.emplace_back();
        const HttpRequest request{.url = QString("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path),
                                  .acceptsContentCoding = !isPicture};
        client.send(
            transfer.owner, request,
            [&transfer, this](const HttpResponse& response) {
                if (response.status == 0)
                    transfer.failedAt = clock.now();
            },
            [&transfer](qint64 loaded, qint64) { transfer.loaded = loaded; });
        return transfer;
    }

    /// Takes the connections that come, until there are `count`, and answers each with a head.
    void waitForConnections(std::size_t count, const QByteArray& head = LONG_ANSWER)
    {
        const QDeadlineTimer deadline(10s);
        while (connections.size() < count) {
            ASSERT_FALSE(deadline.hasExpired()) << connections.size() << " of " << count << " connections came";
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                socket->write(head);
                connections.push_back(socket);
            }
            QTest::qWait(1);
        }
    }

    /// The first line of what came on each connection.
    QStringList requestLines()
    {
        QStringList lines;
        for (QTcpSocket* socket : connections) {
            const QDeadlineTimer deadline(10s);
            while (!socket->canReadLine() && !deadline.hasExpired())
                QTest::qWait(1);
            lines.append(QString::fromLatin1(socket->readLine()).trimmed());
        }
        return lines;
    }

    /// Sends so many bytes of body on each connection, waits until the client has them all, and lets `time` pass.
    void pass(Duration time, const std::function<qint64(std::size_t connection)>& bytes)
    {
        qint64 total = 0;
        for (std::size_t index = 0; index < connections.size(); ++index) {
            total += bytes(index);
            connections[index]->write(QByteArray(bytes(index), 'x'));
        }
        const auto loaded = [this] {
            return std::accumulate(transfers.begin(), transfers.end(), qint64{0},
                                   [](qint64 sum, const Transfer& transfer) { return sum + transfer.loaded; });
        };
        const QDeadlineTimer deadline(10s);
        for (total += loaded(); loaded() < total && !deadline.hasExpired();)
            QTest::qWait(1);
        clock.advance(time);
    }

    ManualClock clock;
    HttpClient client{clock, "test"};
    QTcpServer server;
    std::vector<QTcpSocket*> connections;
    std::deque<Transfer> transfers;
};

TEST_F(SlowHost, PicturesTakeAFewConnectionsAndLeaveRoomForWhatAScreenWaitsOn)
{
    for (int picture = 0; picture < 10; ++picture)
        send(QString("/picture/%1").arg(picture), true);
    send("/page");
    waitForConnections(HttpClient::MAX_PICTURES_PER_HOST + 1);
    const QStringList lines = requestLines();
    EXPECT_THAT(lines, testing::Contains("GET /page HTTP/1.1"));
    EXPECT_EQ(lines.filter("/picture/").size(), HttpClient::MAX_PICTURES_PER_HOST) << lines.join(", ").toStdString();

    // A picture that is no longer wanted makes room for the next.
    transfers.front().owner.clear();
    waitForConnections(HttpClient::MAX_PICTURES_PER_HOST + 2);
    EXPECT_EQ(requestLines().last(), QString("GET /picture/%1 HTTP/1.1").arg(HttpClient::MAX_PICTURES_PER_HOST));
}

TEST_F(SlowHost, ATransferIsGivenUpOnlyWhenNothingToItsHostMoves)
{
    constexpr qint64 EACH_SECOND = HttpClient::STALL_BYTES / 20;
    struct Case {
        const char* what;
        /// Bytes each second on each of four connections.
        std::function<qint64(std::size_t connection)> perSecond;
        std::optional<Duration> givenUpAt;
    };
    for (const Case& c : {
             Case{"silence", [](std::size_t) { return 0; }, 30s},
             {"a trickle on each", [](std::size_t) { return EACH_SECOND / 10; }, 30s},
             {"each under the floor, together over it", [](std::size_t) { return EACH_SECOND / 4; }, std::nullopt},
             {"one that moves beside silent ones", [](std::size_t index) { return index == 0 ? EACH_SECOND : 0; },
              std::nullopt},
         }) {
        connections.clear();
        transfers.clear();
        for (int transfer = 0; transfer < 4; ++transfer)
            send("/listing");
        waitForConnections(4);
        const Duration start = clock.now();
        for (Duration time = 0s; time < 120s && !transfers.front().failedAt; time += 5s)
            pass(5s, [&](std::size_t index) { return 5 * c.perSecond(index); });

        for (const Transfer& transfer : transfers) {
            EXPECT_EQ(transfer.failedAt ? std::optional(*transfer.failedAt - start) : std::nullopt, c.givenUpAt)
                << c.what;
        }
    }
}

TEST_F(SlowHost, AnswersThatComeWholeCountAsMovingToo)
{
    Transfer& silent = send("/listing");
    waitForConnections(1);
    for (int photo = 0; photo < 12; ++photo) {
        // Each comes whole at once, as a photo on a fast link does.
        send("/photo", true);
        waitForConnections(connections.size() + 1, "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " +
                                                       QByteArray::number(HttpClient::STALL_BYTES) + "\r\n\r\n");
        connections.back()->write(QByteArray(HttpClient::STALL_BYTES, 'x'));
        const QDeadlineTimer deadline(10s);
        while (transfers.back().owner.isActive() && !deadline.hasExpired())
            QTest::qWait(1);
        clock.advance(20s);
    }
    EXPECT_FALSE(silent.failedAt);
}

TEST_F(SlowHost, ATransferThatOutlastsAStallGetsTheLimitAndNoMore)
{
    const Transfer& first = send("/listing");
    waitForConnections(1);
    pass(10s, [](std::size_t) { return HttpClient::STALL_BYTES; });
    const Transfer& second = send("/listing");
    waitForConnections(2);
    // Nothing more moves but a byte of the second, too little to count, before the host's next limit is up.
    for (Duration time = 10s; time < 120s && !second.failedAt; time += 5s)
        pass(5s, [time](std::size_t index) { return index == 1 && time == 50s ? 1 : 0; });
    EXPECT_EQ(first.failedAt, 30s);
    EXPECT_EQ(second.failedAt, 60s);
}
