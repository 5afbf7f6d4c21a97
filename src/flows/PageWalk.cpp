#include "flows/PageWalk.h"

#include <QSet>

namespace {

struct Progress {
    PageWalk walk;
    Record::Items records;
    QSet<QString> followed;
};

void request(ListenerSet& owner, PortalRequest next, const std::shared_ptr<Progress>& progress)
{
    // A portal need not repeat the format variable in its links, and then would not answer in JSON.
    next.withFormat();
    const auto onPage = [&owner, progress](const Record& page) {
        const PageWalk& walk = progress->walk;
        std::ranges::copy(page["results"], std::back_inserter(progress->records));
        if (walk.onPage)
            walk.onPage();

        const QString link = page["next"].text();
        if (link.isEmpty()) {
            walk.onDone(progress->records);
        } else if (progress->followed.contains(link)) {
            // Links that run in a circle would be followed for ever.
            walk.onFailure(progress->records);
        } else {
            progress->followed.insert(link);
            request(owner, walk.follow(link), progress);
        }
    };
    next.send(owner, onPage, [progress] { progress->walk.onFailure(progress->records); });
}

} // namespace

void PageWalk::start(ListenerSet& owner) const
{
    request(owner, first, std::make_shared<Progress>(Progress{*this}));
}
