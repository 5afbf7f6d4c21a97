/*
 * Measures how main-thread work and memory grow with the length of a description and of a list of
 * saved searches. For each, one signed-in application takes the short case first and the long one
 * after it, since memory kept from the long case would raise the figure it is compared with.
 * Generated data goes straight into the models, then the screen is opened, stroked to its end and
 * left again.
 */
#include "Constants.h"
#include "FrameMeter.h"
#include "Measures.h"
#include "Report.h"
#include "customComponents/PanelList.h"
#include "flows/AccountSync.h"
#include "flows/Navigator.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "platform/controls/ScrollContainer.h"
#include "portal/Server.h"
#include "views/DetailsView.h"
#include "views/HeaderView.h"
#include "views/ProfileView.h"
#include "views/SavedSearchesView.h"

#include <QTest>

using namespace Report;

namespace {

// Added to the short case's memory: 200 MB there allows 250 MB for the long case.
constexpr double MEMORY_ALLOWED_MB = 50;

/// Long texts and long lists, each opened and scrolled from end to end beside a short one.
class Run : public FrameMeter {
public:
    Run() { launchSignedIn(); }

    struct Figures {
        double longestPiece;
        double memory;
    };

    Figures readDescription(qsizetype length);
    Figures scrollSavedSearches(int count);

private:
    /// Strokes up at some 4,000 pixels a second until the scroller is at its end.
    void scrollToEnd(const ScrollContainer& scroller, std::vector<double>& pieces);
};

// Adds the work of each frame to `pieces`. The end is checked between strokes, and content that
// fits the screen gets no stroke at all.
void Run::scrollToEnd(const ScrollContainer& scroller, std::vector<double>& pieces)
{
    while (scroller.scrollPosition() < scroller.maxScrollPosition()) {
        press({240, 700});
        for (int y = 640; y >= 160; y -= 60)
            pieces.push_back(frame([&] { move({240.0, qreal(y)}); }).work);
        release({240, 160});
        // Lets the list run on after the finger has left, for 30 frames at most; if it still moves
        // then, the next stroke begins anyway.
        for (int i = 0; i < 30 && scroller.isMoving(); ++i)
            pieces.push_back(frame().work);
    }
}

Run::Figures Run::readDescription(qsizetype length)
{
    ListenerSet owner;
    Record page;
    get<Portal>()
        .get(Constants::DATABASE_PROPERIES_URL)
        .withFormat()
        .send(
            owner, [&](const Record& answer) { page = answer; }, [] {});
    waitUntil([&] { return !page.isNull(); });
    // "word " has five characters, so the length is rounded down to a multiple of five: 100 gives
    // 20 words. The first listing gets the text because the tap below is meant to open that one.
    page["results"].at(0).set("description", QString("word ").repeated(length / 5));
    get<ResultsModel>().setResultsString(page.toJson());
    get<Navigator>().open(Screen::ResultsView);
    drawUntilIdle();

    // The frame that opens the details is the first piece, so laying out a long text there counts
    // towards the longest.
    std::vector<double> pieces{frame([this] { tapAt({120, 400}); }).work};
    if (!shows<DetailsView>())
        throw std::runtime_error("The details did not open");
    drawUntilIdle();
    // The name alone may match scrollers on several pages. The one in view has its left edge
    // within a pixel of the scene's.
    const auto inView = [](Sprite& sprite) {
        return sprite.objectName() == "detailsScroller" && std::abs(sprite.mapToScene({}).x()) < 1;
    };
    scrollToEnd(dynamic_cast<ScrollContainer&>(*findAll(inView).at(0)), pieces);
    drawUntilIdle();
    // Read while the details are still open, so that what the shown text takes is included.
    const double memory = residentMegabytes(QCoreApplication::applicationPid());
    while (shows<DetailsView>())
        back();
    return {percentile(pieces, 100), memory};
}

Run::Figures Run::scrollSavedSearches(int count)
{
    Record::Items searches;
    // The searches differ only in their address, which carries the index, so each entry has its
    // own.
    for (int i = 0; i < count; ++i)
        searches.push_back(Record::object({{"region", 3},
                                           {"query", R"({"deal_type":"sale","max_rooms":"3"})"},
                                           {"created", "2024-05-01T10:00:00Z"},
                                           {"url", "/mobile_api/saved-searches/" + QString::number(i) + '/'}}));
    get<UserModel>().setSavedSearches(Record::list(std::move(searches)));
    std::vector<double> pieces{frame([this] { get<Navigator>().open(Screen::SavedSearchesView); }).work};
    auto& list = waitFor<SavedSearchesView>().savedSearches;
    // The list may take several frames to fill. Each one is measured, so a long fill in a single
    // frame shows up as a long piece.
    while (list->count() < count)
        pieces.push_back(frame().work);
    drawUntilIdle();
    scrollToEnd(*list, pieces);
    drawUntilIdle();
    const double memory = residentMegabytes(QCoreApplication::applicationPid());
    // Leaves the screen only after the memory is read, so that the next call opens the saved
    // searches anew with its own list.
    get<Navigator>().open(Screen::ProfileView);
    drawUntilIdle();
    return {percentile(pieces, 100), memory};
}

} // namespace

void measureLongText(const Effort& effort)
{
    Run run;
    const Run::Figures shortText = run.readDescription(100);
    const Run::Figures longText = run.readDescription(effort.descriptionLength);
    const QString text =
        QString("a description of %1 characters opened and scrolled to its end").arg(effort.descriptionLength);
    row("longest main-thread piece while " + text, longText.longestPiece, shortText.longestPiece, 16, "ms",
        "one of 100");
    row("memory after " + text, longText.memory, shortText.memory, shortText.memory + MEMORY_ALLOWED_MB, "MB",
        "one of 100");

    // Runs after the long description, so both figures here carry what that left in memory and the
    // comparison between them stays even.
    const Run::Figures few = run.scrollSavedSearches(10);
    const Run::Figures lots = run.scrollSavedSearches(effort.savedSearches);
    const QString list = QString("%1 saved searches opened and scrolled to the end").arg(effort.savedSearches);
    row("longest main-thread piece while " + list, lots.longestPiece, few.longestPiece, 16, "ms", "10 of them");
    row("memory after " + list, lots.memory, few.memory, few.memory + MEMORY_ALLOWED_MB, "MB", "10 of them");
}
