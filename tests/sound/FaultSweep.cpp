/*
 * Plays a journey of user steps once without trouble, notes the requests each step sends and what
 * the portal holds afterwards, and then replays it once for each such request with a fault on it.
 * A replay starts from a fresh app and restored tables, takes the earlier steps cleanly and
 * strikes in the target step. It then either fails and recovers, or leaves the screen while the
 * answer is late and comes back. In both cases the portal must end up as the clean run left it, so
 * cleanContents_ from learn() is the measure for the rest.
 */
#include "sound/FaultSweep.h"

#include "customComponents/PhotoTile.h"
#include "flows/Popups.h"
#include "platform/controls/TextInput.h"
#include "views/HomeView.h"
#include "views/LoadingView.h"

#include <QRegularExpression>

using namespace TextConstants;

namespace {

// SQLite keeps the last automatic ids in sqlite_sequence. Restoring it too gives new rows the same
// ids in every replay.
constexpr std::array TABLES{"users", "listings", "photos", "saved_listings", "saved_searches", "sqlite_sequence"};

/// Requests of which a screen sends many alike fail together.
std::string kindOf(const portal::Request& request)
{
    // The lookahead leaves the digit out of the match, so the path /mobile_api/properties/17/
    // becomes "GET all of /mobile_api/properties/". Other requests keep their full target, query
    // included.
    static const QRegularExpression many(R"(^/photos/|^/mobile_api/properties/(?=\d))");
    const auto match = many.match(QString::fromStdString(request.path));
    return request.method == "GET" && match.hasMatch() ? "GET all of " + match.captured().toStdString()
                                                       : request.method + ' ' + request.target;
}

bool isFailure(const QString& message)
{
    return QStringList{AN_ERROR_OCCURED(), SEARCHING_FAILED(), SAVING_FAILED(), DELETING_FAILED(),
                       PopUpEvent::INVALID_USER_DATA()}
        .contains(message);
}

} // namespace

FaultSweep::FaultSweep()
{
    settings.windowSize = {320, 480};
    // Two pages of own listings, the newest with two photos, and two pages of saved ones.
    server.execute("UPDATE listings SET deal_type = 'sale', region_id = 4, "
                   "updated = datetime('2020-01-01', -id || ' minutes');"
                   "UPDATE listings SET owner_id = 3 WHERE id > 12;"
                   "DELETE FROM saved_listings WHERE listing_id > 35;"
                   "DELETE FROM photos WHERE id > 2; UPDATE photos SET listing_id = 1");
}

void FaultSweep::sweep(const Journey& journey, Mishap mishap)
{
    if (journey.signedIn) {
        launchSignedIn();
        storedUser_ = stored("savedUser").toJson();
    }
    // Copied after signing in, so what that changed in these tables is part of the start. The
    // names are taken from then on, so a portal can be swept only once.
    for (const char* table : TABLES)
        server.execute(QString("CREATE TABLE first_%1 AS SELECT * FROM %1").arg(table).toStdString());

    const std::vector<Target> targets = learn(journey);
    ASSERT_GE(targets.size(), journey.steps.size());
    for (const Target& target : targets) {
        // Printed at once, so that it is there after a crash too.
        std::cout << "step " << target.step << ": " << target.kind << " #" << target.occurrence << std::endl;
        restart();
        for (size_t index = 0; index < target.step; ++index)
            take(journey.steps[index]);
        prepare(journey.steps[target.step]);
        strike(target, mishap);
        mishap == Mishap::Late ? leaveAndReturn(journey, target) : failAndRecover(journey, target);
        if (HasFailure())
            return;
    }
}

std::vector<FaultSweep::Target> FaultSweep::learn(const Journey& journey)
{
    std::vector<Target> targets;
    restart();
    // Entry 0 is the start and entry n + 1 the state after step n, which makes the list one longer
    // than the steps.
    cleanContents_ = {contents()};
    for (size_t index = 0; index < journey.steps.size(); ++index) {
        const Step& step = journey.steps[index];
        take(step);
        EXPECT_TRUE(!step.success || messages_.contains((*step.success)()));
        cleanContents_.push_back(contents());

        std::map<std::string, int> sent;
        for (const portal::Request& request : server.requests()) {
            // The count before the increment is the occurrence. Two equal posts become targets 0
            // and 1, while a dozen photos become a single target.
            const std::string kind = kindOf(request);
            if (const int occurrence = sent[kind]++; occurrence == 0 || !kind.starts_with("GET all"))
                targets.push_back({index, kind, occurrence});
        }
    }
    return targets;
}

void FaultSweep::restart()
{
    // The app must have ended before the tables are restored, or a request still under way could
    // change them again.
    watching_.clear();
    quit();
    for (const char* table : TABLES)
        server.execute(QString("DELETE FROM %1; INSERT INTO %1 SELECT * FROM first_%1").arg(table).toStdString());
    store("savedUser", storedUser_);
    create(settings,
           {.camera = std::make_unique<FakePhotoSource>(QByteArrayList(8, photo)), .secrets = keyring.front()});
    if (!startIsAStep)
        waitFor<HomeView>();
}

void FaultSweep::prepare(const Step& step)
{
    step.prepare();
    // Before a step that starts the app there is no stage and nothing to listen to. Clearing first
    // keeps a popup from being noted twice when several steps listen in turn.
    if (hasStage()) {
        settle();
        watching_.clear();
        for (const PopUpEvent::Channel channel : PopUpEvent::CHANNELS) {
            get<EventDispatcher>().listen(channel, watching_,
                                          [this](const PopupMessageVO& popup) { messages_ << popup.popupMessage; });
        }
    }
    // Last, so that only what send() brings about is counted.
    messages_.clear();
    server.clearRequests();
}

void FaultSweep::take(const Step& step)
{
    prepare(step);
    step.send();
    waitUntil([&] { return step.isDone() && popupType().isEmpty(); });
    settle();
}

void FaultSweep::strike(const Target& target, Mishap mishap)
{
    portal::Fault fault = faultFor(mishap, target.kind.starts_with("GET"));
    fault.when = [kind = target.kind](const portal::Request& request) { return kindOf(request) == kind; };
    // Lets the earlier ones of this kind pass: occurrence 1 spares the first and hits the second.
    // With times at -1 the app's own repeats fail as well.
    fault.skip = target.occurrence;
    fault.times = -1;
    server.inject(std::move(fault));
}

void FaultSweep::failAndRecover(const Journey& journey, const Target& target)
{
    const Step& step = journey.steps[target.step];
    const QStringList before = typed();
    step.send();
    waitUntil([&] { return std::ranges::count(server.requests(), target.kind, kindOf) > target.occurrence; });
    comeToRest();

    // Without the provinces there is no way on, and nothing to do but wait for them.
    if (!shows<LoadingView>()) {
        expectScreenIsFree();
        EXPECT_TRUE(step.isDone() || std::ranges::any_of(messages_, isFailure))
            << "No word of the failure among: " << messages_.join(" | ").toStdString();
    }
    // A step that is done or has reported success must have changed the portal just as in the
    // clean run. Otherwise what the user typed must still be there, unless the step recovers from
    // the home screen.
    if (step.isDone() || (step.success && messages_.contains((*step.success)()))) {
        EXPECT_EQ(contents(), cleanContents_[target.step + 1]) << "A failure passed for a success";
    } else if (!(step.recover && shows<HomeView>())) {
        EXPECT_EQ(typed(), before);
    }

    server.clearFaults();
    if (!step.isDone())
        step.recover ? step.recover() : step.send();
    waitUntil([&] { return step.isDone() && popupType().isEmpty(); });
    for (size_t index = target.step + 1; index < journey.steps.size(); ++index)
        take(journey.steps[index]);
    // Also catches work done twice: a post that was carried out but whose answer was lost would
    // leave one listing too many when sent again.
    EXPECT_EQ(contents(), cleanContents_.back());
}

void FaultSweep::leaveAndReturn(const Journey& journey, const Target& target)
{
    journey.steps[target.step].send();
    waitUntil([this] { return server.heldRequests() > 0; });
    const Contents whileHeld = contents();
    const bool changesPortal = cleanContents_[target.step] != cleanContents_[target.step + 1];

    // A progress popup does not hold the user for certain: it goes when the connection comes back, for one.
    const bool canLeave = !shows<LoadingView>() || target.kind.find("regions") == std::string::npos;
    if (canLeave) {
        waitUntil([this] { return !shows<LoadingView>(); });
        get<Popups>().hide();
        get<Navigator>().open(journey.signedIn ? Screen::AddPropertyView : Screen::ForgotPasswordView);
        fill(journey.signedIn ? "addr_street" : "emailField", "half a word");
    }
    const QStringList before = typed();
    server.clearFaults();
    server.release();
    // The portal may hold a request before carrying it out. If nothing had changed by then, the
    // change has to arrive before the contents are compared.
    if (changesPortal && whileHeld == cleanContents_[target.step])
        waitUntil([&] { return contents() != whileHeld; });
    comeToRest();
    expectScreenIsFree();
    if (canLeave) {
        EXPECT_EQ(typed(), before) << "The late answer took the screen away";
    }

    // What the portal has already is not asked for again.
    for (size_t index = 0; index < journey.steps.size(); ++index) {
        // Steps up to the target that changed the portal are skipped. With a search, a save as the
        // target and a deletion, the search and the deletion are taken and the save is not.
        if (index > target.step || cleanContents_[index] == cleanContents_[index + 1])
            take(journey.steps[index]);
    }
    Contents expected = cleanContents_.back();
    // Fewer photos than in the clean run are accepted here, but not more.
    if (photosEndWithTheForm)
        expected["photos"] = std::min(expected["photos"], contents()["photos"]);
    EXPECT_EQ(contents(), expected);
}

void FaultSweep::expectScreenIsFree()
{
    EXPECT_EQ(popupText(), "");
    EXPECT_FALSE(has("busyIndicator"));
}

FaultSweep::Contents FaultSweep::contents()
{
    Contents figures{{"prices", server.queryNumber("SELECT sum(price) FROM listings")}};
    for (const std::string table : {"users", "listings", "saved_listings", "saved_searches"})
        figures[table] = server.queryNumber("SELECT count(*) FROM " + table);
    // Both the number of photos and the length of their captions show in one figure: two photos
    // with captions of 0 and 5 letters give 2005. total() gives 0 when there are none, where sum()
    // would give null.
    figures["photos"] = server.queryNumber("SELECT total(1000 + ifnull(length(caption), 0)) FROM photos");
    return figures;
}

QStringList FaultSweep::typed() const
{
    QStringList texts{QString("%1 new photos").arg(all<PhotoTile>().size())};
    for (const TextInput* input : all<TextInput>())
        texts << input->text();
    // Empty fields are left out, so only text that was really entered is compared.
    texts.removeAll(QString());
    return texts;
}
