/*
 * Runs script in the map page and waits for its answer in a local event loop. `evaluate` wraps an
 * expression so that its value is posted back as JSON. `ready` uses it to wait until the map
 * rests, and `pins` to turn the boxes of page elements into points of the stage.
 */
#include "support/MapPage.h"

#include "platform/controls/WebView.h"
#include "support/Patience.h"

#include <QEventLoop>

namespace {

// Resolves after six calm frames in a row. Any movement, an unfinished or half-faded image, or a
// map height other than the view's, which replaces %1, starts the count again.
constexpr auto AT_REST = R"(new Promise(resolve => {
    const view = map.leaflet;
    let calmFrames = 0;
    const check = () => {
        const moving = view._animatingZoom || view._panAnim?._inProgress || clusterer.group._inZoomAnimation
            || document.getAnimations().length > 0 || view.getSize().y !== %1
            || [...document.images].some(image => !image.complete || getComputedStyle(image).opacity < 1);
        calmFrames = moving ? 0 : calmFrames + 1;
        calmFrames > 5 ? resolve(true) : requestAnimationFrame(check);
    };
    check();
}))";

} // namespace

WebView& MapPage::ready(Driver::Where where)
{
    driver_.settle(where);
    WebView& view = driver_.waitFor<WebView>(where);
    evaluate(QString(AT_REST).arg(view.height()), where);
    return view;
}

Record MapPage::evaluate(const QString& expression, Driver::Where where)
{
    WebView& view = driver_.waitFor<WebView>(where);
    ListenerSet listeners;
    QEventLoop loop;
    std::optional<Record> answer;
    view.messagePosted.listen(listeners, [&](const QString& text) {
        // Messages without an `answer` are passed over, and the wait goes on.
        const auto message = Record::tryParse(QByteArray::fromPercentEncoding(text.toUtf8()));
        if (message && message->has("answer")) {
            answer = (*message)["answer"];
            loop.quit();
        }
    });
    // Promise.resolve takes plain values and promises alike. An expression that yields undefined
    // leaves `answer` out of the JSON, and one that fails posts nothing; both end when the wait
    // runs out.
    view.runJavaScript("Promise.resolve(" + expression +
                       ").then(answer => postToApplication(JSON.stringify({answer})))");

    // The driver's clock stands still meanwhile, or it would race through popups and into the inactivity stop.
    QTimer::singleShot(PATIENCE, &loop, &QEventLoop::quit);
    loop.exec();
    if (!answer)
        Driver::giveUp("the map page does not answer to " + expression, where);
    return *answer;
}

std::vector<QPointF> MapPage::pins(const QString& selector)
{
    const QRectF frame = ready().frame();
    std::vector<QPointF> points;
    for (const Record& box :
         evaluate("[...document.querySelectorAll('" + selector + "')].map(pin => pin.getBoundingClientRect())")) {
        // A box at (100, 200) in a frame whose corner is at (0, 50) gives the point (120, 277).
        const QPointF head = frame.topLeft() + QPointF(box["x"].number() + 20, box["y"].number() + 27);
        if (frame.contains(head))
            points.push_back(head);
    }
    return points;
}
