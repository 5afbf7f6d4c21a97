#include "sound/StressTest.h"

namespace {

constexpr int LISTINGS = 80;
constexpr Duration STRIDE = 500ms;
/// Longer than any pause before a resend.
constexpr Duration QUIET = 5s;
/// The province list is asked for without end.
constexpr Duration LONGEST_UNREST = 25s;

} // namespace

StressTest::StressTest() : AppTest(LISTINGS)
{
    server.execute("UPDATE photos SET jpeg = x'" + photo.toHex().toStdString() + "'");
}

portal::Fault StressTest::faultFor(Mishap mishap, bool reads)
{
    using Kind = portal::Fault::Kind;
    switch (mishap) {
    case Mishap::Dropped:
        return {.kind = Kind::Drop};
    case Mishap::ServerError:
        return {.kind = Kind::Answer, .status = 500, .body = "<h1>Server Error</h1>", .contentType = "text/html"};
    case Mishap::Html:
        return {.kind = Kind::Answer, .status = 200, .body = "<h1>Free Wi-Fi</h1>", .contentType = "text/html"};
    case Mishap::WrongShape:
        // Any object will do to acknowledge a change, so only something else is wrong for all of them.
        return {.kind = Kind::Answer,
                .status = 200,
                .body = reads ? R"({"id":[],"name":{},"count":3,"results":[1,"two",null]})" : R"([{"id":1}])"};
    case Mishap::Late:
        break;
    }
    return {.kind = Kind::Hold};
}

void StressTest::comeToRest()
{
    const Duration start = clock().now();
    Duration lastRequest = start;
    size_t seen = 0;
    while (clock().now() - lastRequest < QUIET && clock().now() - start < LONGEST_UNREST) {
        settle();
        if (const size_t now = server.requests().size(); std::exchange(seen, now) != now)
            lastRequest = clock().now();
        step(STRIDE);
    }
    settle();
}
