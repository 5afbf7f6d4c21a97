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
