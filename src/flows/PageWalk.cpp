#include "flows/PageWalk.h"

#include <QSet>

namespace {

struct Progress {
    PageWalk walk;
    Record::Items records;
    QSet<QString> followed;
    qsizetype listed = 0;
    /// What the pages' records take, together with the room gathered for them.
    std::size_t spent = 0;
};

void stop(Progress& progress)
{
    if (progress.walk.onStopped)
        progress.walk.onStopped(Record::listReleasedAside(std::exchange(progress.records, {})));
    else
        progress.walk.onFailure(progress.records);
}

void request(ListenerSet& owner, PortalRequest next, const std::shared_ptr<Progress>& progress)
{
    // A portal need not repeat the format variable in its links, and then would not answer in JSON.
    next.withFormat();
    // The pages together may take no more than one answer may.
    next.withBudget(MAX_RECORD_BYTES - progress->spent);
    const auto onPage = [&owner, progress](const Record& page, const HttpResponse& response) {
        const PageWalk& walk = progress->walk;
        const Record results = page["results"];
        const QString link = page["next"].text();
        progress->spent += response.recordBytes + sizeof(Record) * static_cast<std::size_t>(results.size());
        progress->listed += results.size();
        if (walk.onPage)
            walk.onPage();

        if (progress->listed > walk.maxRecords) {
            // Only what came before is handed on, as after a page that failed.
            stop(*progress);
            return;
        }
        if (link.isEmpty() && progress->records.empty()) {
            // A list of one page is handed on as it came, with nothing copied.
            walk.onDone(results);
            return;
        }
        std::ranges::copy(results, std::back_inserter(progress->records));
        if (link.isEmpty()) {
            walk.onDone(Record::listReleasedAside(std::exchange(progress->records, {})));
        } else if (progress->followed.contains(link) || progress->spent >= MAX_RECORD_BYTES ||
                   progress->followed.size() + 1 >= walk.maxPages) {
            // Links that run in a circle would be followed for ever, and pages past the budget gathered without end.
            stop(*progress);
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
