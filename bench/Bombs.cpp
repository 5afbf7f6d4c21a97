#include "ListingsApp.h"
#include "Measures.h"
#include "Report.h"
#include "platform/net/Http.h"
#include "support/Gzip.h"

using namespace Report;

namespace {

/// The main thread's work in each frame while a finger strokes up the list to its end and the photos come, which
/// may all be gzip bombs.
std::vector<double> scroll(bool bombs)
{
    ListingsApp app([bombs](portal::Server& server) {
        if (bombs)
            server.inject({.kind = portal::Fault::Kind::Answer,
                           .targetContains = "/photos/",
                           .times = -1,
                           .status = 200,
                           .body = gzipped({}, 2 * MAX_ANSWER_BYTES, '\0').toStdString(),
                           .contentType = "image/jpeg",
                           .headers = {{"Content-Encoding", "gzip"}}});
    });
    app.openResults();
    std::vector<double> frames;
    for (int stroke = 0; !app.isAtRest(); ++stroke) {
        app.countStroke(stroke);
        app.strokeUp([&](const Action& move) { frames.push_back(app.frame(move).work); });
        for (int still = 0; still < 10; ++still)
            frames.push_back(app.frame().work);
    }
    return frames;
}

} // namespace

void measureBombs(const Effort&)
{
    const double ordinary = percentile(scroll(false), 100);
    const double bombs = percentile(scroll(true), 100);
    row(QString("longest main-thread work while %1 listings whose photos are gzip bombs are scrolled")
            .arg(ListingsApp::LISTINGS),
        bombs, ordinary, 16, "ms", "ordinary photos");
}
