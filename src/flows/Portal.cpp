/*
 * Carries out the requests put together through `PortalRequest` and turns what comes back into at
 * most one call to a handler. `send` and `download` each wrap the caller's handler in a reader and
 * give it to `start`, which ties the request to the progress popup's deadline if there is one.
 * From there `attempt` waits for a turn, `transfer` makes the exchange and judges the answer, and
 * a failed try may lead back to `attempt` after a pause. These steps outlast the call that began
 * them, so their callbacks hold copies of the request, while the `Portal` is held by pointer and
 * must outlive them.
 */
#include "flows/Portal.h"

#include "Settings.h"
#include "flows/Backoff.h"
#include "flows/Popups.h"
#include "flows/SignOut.h"
#include "models/UserModel.h"
#include "platform/net/AnswerPool.h"
#include "platform/net/Links.h"

namespace {
constexpr Duration FIRST_RESEND_PAUSE = 250ms;
}

QString Portal::resolve(const QString& address) const
{
    return address.startsWith('/') ? Links::join(settings_->siteAddress, address) : address;
}

// `shape_` is chosen by asking `request_`, so `request_` has to stay declared ahead of it: members
// are initialised in the order of their declaration.
PortalRequest::PortalRequest(const Portal& portal, const QByteArray& method, const QString& url)
    : portal_(&portal), request_{.method = method, .url = url},
      shape_(request_.isSafe() ? Shapes::page : Shapes::acknowledgement)
{
}

PortalRequest& PortalRequest::withQuery(const UrlVariables& variables)
{
    request_.url = Links::withQuery(request_.url, variables.encode());
    return *this;
}

PortalRequest& PortalRequest::withFormat()
{
    // A link from an answer may carry it already, with a value of its own.
    return Links::hasVariable(request_.url, "format") ? *this : withQuery({{"format", "json"}});
}

PortalRequest& PortalRequest::withToken()
{
    // Marks the sign-in that this request belongs to. The count is kept even if the address is on
    // another origin and gets no token, so a sign-out silences that request too.
    signOutCount_ = portal_->user_->signOutCount();
    return withToken(portal_->user_->token());
}

// Leaves `signOutCount_` alone. Called by itself, it makes a request that goes on after a sign-out
// and whose 401 is an ordinary failure.
PortalRequest& PortalRequest::withToken(const QString& token)
{
    if (isSameOrigin(request_.url, portal_->settings_->siteAddress)) {
        request_.headers.append("Authorization: Token " + token.toUtf8());
        sentToken_ = token;
    }
    return *this;
}

PortalRequest& PortalRequest::withForm(const UrlVariables& fields)
{
    return withBody("application/x-www-form-urlencoded", fields.encode());
}

PortalRequest& PortalRequest::withBody(const QByteArray& contentType, QByteArray body)
{
    request_.headers.append("Content-Type: " + contentType);
    request_.body = std::move(body);
    return *this;
}

PortalRequest& PortalRequest::expecting(Shape shape)
{
    shape_ = shape;
    return *this;
}

PortalRequest& PortalRequest::resending()
{
    resending_ = true;
    return *this;
}

PortalRequest& PortalRequest::resendingForever(Duration pause)
{
    endlessPause_ = pause;
    return resending();
}

PortalRequest& PortalRequest::withProgress(HttpClient::Progress progress)
{
    progress_ = std::move(progress);
    return *this;
}

PortalRequest& PortalRequest::withoutContentCoding()
{
    request_.acceptsContentCoding = false;
    return *this;
}

PortalRequest& PortalRequest::takingTurnsWhenLarge()
{
    request_.takesTurnsWhenLarge = true;
    return *this;
}

PortalRequest& PortalRequest::withBudget(std::size_t budget)
{
    budget_ = budget;
    return *this;
}

PortalRequest& PortalRequest::reading(const MemberNames* kept)
{
    kept_ = kept;
    return *this;
}

void PortalRequest::send(ListenerSet& owner, std::function<void(const Record&)> onAnswer,
                         const OnFailure& onFailure) const
{
    send(
        owner, [onAnswer = std::move(onAnswer)](const Record& answer, const HttpResponse&) { onAnswer(answer); },
        onFailure);
}

void PortalRequest::send(ListenerSet& owner, std::function<void(const Record&, const HttpResponse&)> onAnswer,
                         const OnFailure& onFailure) const
{
    // A request is often a temporary that ends with the calling statement, hence the copy of
    // `*this` here and in the later steps.
    const auto read = [*this, onAnswer = std::move(onAnswer)](ListenerSet& owner, const HttpResponse& response,
                                                              const Refusal& refuse) {
        const auto take = [=, *this](Reading reading) {
            if (isForEarlierUser())
                return;
            // An empty body stands for an empty object, so that a 204, which has none, is not
            // taken for unreadable. It still has to pass `shape_`.
            if (response.body.isEmpty())
                reading = {.value = Record::object(), .outcome = Reading::Outcome::Read};
            if (reading.outcome == Reading::Outcome::TooLarge) {
                // As for an answer over the cap, asking again would only fetch it again, and nothing of it is kept.
                refuse(HttpResponse{.wasTooLarge = true});
            } else if (reading.value && shape_(*reading.value)) {
                HttpResponse answered = response;
                answered.recordBytes = reading.cost;
                onAnswer(*reading.value, answered);
            } else {
                // The status may well be 200 here: a body that is unreadable or of the wrong shape
                // goes the way of a failed request, and may be fetched again.
                refuse(response);
            }
        };
        portal_->answers_->parse(owner, response.body, take, budget_, kept_);
    };
    start(owner, read, onFailure);
}

// Any successful body counts, even an empty one: the reader never refuses, so a resend can only
// follow a failed exchange.
void PortalRequest::download(ListenerSet& owner, std::function<void(const QByteArray&)> onBody,
                             const OnFailure& onFailure) const
{
    const auto read = [onBody = std::move(onBody)](ListenerSet&, const HttpResponse& response, const Refusal&) {
        onBody(response.body);
    };
    start(owner, read, onFailure);
}

void PortalRequest::start(ListenerSet& owner, const Reader& read, const OnFailure& onFailure) const
{
    // Only the owner given to `Popups::loading` has a deadline, so a caller shows its progress
    // popup before it sends.
    const std::shared_ptr<Deadline> deadline = portal_->popups_->deadlineFor(owner);
    if (!deadline) {
        attempt(owner, read, onFailure, 0);
        return;
    }
    // Its own set, so that the deadline ends this request alone, at whatever step it stands. Whatever still waits
    // holds it, and the deadline lets it go once nothing does.
    struct Work {
        explicit Work(ListenerSet& owner) : set(&owner) {}
        ~Work() { deadline->finish(); }
        ListenerSet set;
        std::shared_ptr<Binding> deadline;
    };
    const auto work = std::make_shared<Work>(owner);
    // Holding `work` in the failure handler puts it in the callback of each step. That also keeps
    // `work->set` alive, which those callbacks use by reference.
    const OnFailure failed = [work, onFailure](const HttpResponse& response) { onFailure(response); };
    // The pointer is weak because a strong one would keep the work alive after its last step. The
    // handler is registered under `owner`, not `work->set`, since it clears that set itself.
    work->deadline = deadline->whenPassed(owner, [unfinished = std::weak_ptr(work), onFailure] {
        // Locked until the handler ends, as clearing the set may drop the last callbacks that held
        // the work.
        if (const std::shared_ptr<Work> work = unfinished.lock()) {
            work->set.clear();
            onFailure(HttpResponse{});
        }
    });
    attempt(work->set, read, failed, 0);
}

void PortalRequest::attempt(ListenerSet& owner, const Reader& read, const OnFailure& onFailure, int resends) const
{
    // Checked before each try, since the user may have signed out during the pause. Neither
    // handler runs then.
    if (isForEarlierUser())
        return;
    if (request_.isSafe()) {
        const auto send = [=, *this, &owner](const std::shared_ptr<Backoff::Ticket>& ticket) {
            transfer(owner, read, onFailure, resends, ticket);
        };
        portal_->backoff_->whenFree(owner, request_.url, send);
    } else {
        // A request that is not safe is never sent again by this class, so it neither queues nor
        // takes a ticket.
        transfer(owner, read, onFailure, resends, nullptr);
    }
}

void PortalRequest::transfer(ListenerSet& owner, const Reader& read, const OnFailure& onFailure, int resends,
                             const std::shared_ptr<Backoff::Ticket>& ticket) const
{
    const auto complete = [*this, &owner, read, onFailure, resends, ticket](const HttpResponse& response) {
        if (ticket && response.isSuccess())
            ticket->answered();
        const Refusal refuse = [=, *this, &owner](const HttpResponse& failed) {
            if (ticket && failed.isRefusedAnswer())
                ticket->refused();
            // The next try goes through `attempt`, to queue afresh and get a ticket of its own.
            // This callback does not hold the old ticket through the pause.
            if (const auto pause = pauseBeforeResend(failed, resends))
                portal_->clock_->after(owner, *pause,
                                       [=, *this, &owner] { attempt(owner, read, onFailure, resends + 1); });
            else
                onFailure(failed);
        };
        if (isForEarlierUser())
            return;
        // Comes before the status is judged, since the 401 would otherwise go to `refuse` and on
        // to `onFailure`.
        if (isUsersTokenRefused(response)) {
            portal_->signOut_->afterTokenRefused();
            return;
        }
        response.isSuccess() ? read(owner, response, refuse) : refuse(response);
    };
    portal_->http_->send(owner, request_, complete, progress_);
}

std::optional<Duration> PortalRequest::pauseBeforeResend(const HttpResponse& response, int resends) const
{
    if (!resending_ || !request_.isSafe() || response.isRefusedAnswer())
        return std::nullopt;
    // The place of this check matters: an endless pause overrides `MAX_RESENDS` and `isRefusal()`
    // below, but not the conditions above.
    if (endlessPause_)
        return endlessPause_;
    // An address that the client will not fetch is refused again however often it is asked for.
    if (response.isRefusal() || resends == MAX_RESENDS || !isWebAddress(request_.url))
        return std::nullopt;
    // Doubles from 250 ms: `resends` 0 gives 250 ms, 1 gives 500 ms and 4 gives 4 s. At 5 the
    // check above stops it, so a request goes out six times at most, with 7.75 s of pauses in all.
    return FIRST_RESEND_PAUSE * (1 << resends);
}

bool PortalRequest::isForEarlierUser() const
{
    // Comparing counts rather than tokens tells two sign-ins apart even if the token is the same.
    // A request without a count belongs to no user and is never dropped here.
    return signOutCount_ && *signOutCount_ != portal_->user_->signOutCount();
}

bool PortalRequest::isUsersTokenRefused(const HttpResponse& response) const
{
    // Only the user's own token counts, not one that a sign-in still holds; and a sign-in since may have brought
    // another, which this answer says nothing about.
    return response.status == 401 && signOutCount_ && !sentToken_.isEmpty() && portal_->user_->isLoggedIn() &&
           sentToken_ == portal_->user_->token();
}
