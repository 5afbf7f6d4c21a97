/*
 * Starts the application on a portal with a few listings and drives its results list by finger
 * strokes. Both ways of construction end in the same launch, but only one of them owns a portal,
 * which then lives as long as the application object. The results must be opened before anything
 * strokes the list or asks for its end.
 */
#include "ListingsApp.h"

#include "Constants.h"
#include "customComponents/ResultsList.h"
#include "flows/Navigator.h"
#include "flows/Portal.h"
#include "models/ResultsModel.h"
#include "platform/storage/DeviceStore.h"

namespace {
constexpr int MAX_STROKES = 100;
} // namespace

ListingsApp::ListingsApp(const std::function<void(portal::Server&)>& prepare)
    : server_(portal::Options{.listings = LISTINGS, .logRequests = false})
{
    prepare(*server_);
    start(QString::fromStdString(server_->address()));
}

ListingsApp::ListingsApp(const QString& address)
{
    start(address);
}

void ListingsApp::start(const QString& address)
{
    Settings settings = Settings::fromEnvironment();
    // A sign-in that an earlier run kept belongs to another portal, which this one would refuse.
    {
        DeviceStore user(DataFolder(settings.dataDirectory), "savedUser");
        user.clear();
        user.flush();
    }
    // Waits up to five seconds for the cleared store to reach the disk, because the application
    // launched below reads the same folder.
    DeviceStore::finishWrites(std::chrono::seconds(5));
    settings.siteAddress = settings.imageAddress = settings.probeAddress = address;
    launch(settings);
}

void ListingsApp::openResults()
{
    ListenerSet owner;
    // One page is asked to hold all the listings, so scrolling does not have to fetch more
    // records.
    get<Portal>()
        .get(Constants::DATABASE_PROPERIES_URL)
        .withQuery({{"page_size", QString::number(LISTINGS)}})
        .withFormat()
        .download(
            owner, [this](const QByteArray& page) { get<ResultsModel>().setResultsString(page); }, [] {});
    settle();
    get<Navigator>().open(Screen::ResultsView);
}

void ListingsApp::strokeUp(const std::function<void(const Action& move)>& measure)
{
    press({240, 700});
    for (int y = 640; y >= 160; y -= 60)
        measure([this, y] { move({240.0, qreal(y)}); });
    release({240, 160});
}

bool ListingsApp::isAtEnd()
{
    // A list too short to scroll counts as being at its end from the start.
    const auto& list = find<ResultsList>("list");
    return list.scrollPosition() >= list.maxScrollPosition();
}

void ListingsApp::countStroke(int stroke) const
{
    // Strokes count from 0, so 100 of them are allowed and the next one throws. The test is for
    // equality, so callers must count up one by one.
    if (stroke == MAX_STROKES)
        throw std::runtime_error("The list did not come to its end");
}
