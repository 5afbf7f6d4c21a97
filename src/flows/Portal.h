#pragma once

#include "flows/Backoff.h"
#include "flows/Shapes.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlVariables.h"
#include "platform/wiring/Injector.h"

class AnswerPool;
class Popups;
class Portal;
class SignOut;
class UserModel;
struct Settings;

/// A failure handler, which may or may not want to see the response.
class OnFailure : public std::function<void(const HttpResponse&)> {
public:
    template <std::invocable<const HttpResponse&> Handler>
    OnFailure(Handler handler) : function(std::move(handler))
    {
    }

    template <std::invocable Handler>
    OnFailure(Handler handler) : function([handler = std::move(handler)](const HttpResponse&) { handler(); })
    {
    }
};

/// A request to the portal being put together. Silence, an error status and a body that cannot be read as the
/// expected shape are all failures. Exactly one of the two handlers runs, unless the owner ends first or the user
/// whose token it carries has signed out. An answer 401 to the user's token means that the portal has ended the
/// sign-in: the user is signed out here too, and neither runs. One sent under the owner of the progress popup shown
/// fails, whatever try it stands at, when the popup's deadline passes.
class PortalRequest {
public:
    static constexpr int MAX_RESENDS = 5;

    /// Adds to the query, in front of any fragment.
    PortalRequest& withQuery(const UrlVariables& variables);
    /// Adds the format variable unless the address names one already.
    PortalRequest& withFormat();
    /// The token goes to the site address alone; a request to any other is sent without it.
    PortalRequest& withToken();
    /// The same with a token that the user model does not hold yet, as a sign-in's own requests carry.
    PortalRequest& withToken(const QString& token);
    PortalRequest& withForm(const UrlVariables& fields);
    PortalRequest& withBody(const QByteArray& contentType, QByteArray body);
    /// A GET expects `Shapes::page` unless told otherwise, and any other request `Shapes::acknowledgement`.
    PortalRequest& expecting(Shape shape);
    /// Tries a failed GET again up to `MAX_RESENDS` times, after pauses that double, unless it was refused, or its
    /// answer was given up for its size or its encoding. Whoever asks, the GETs of one address go one at a time, and
    /// after an answer given up so, with the pauses of `Backoff`.
    PortalRequest& resending();
    PortalRequest& resendingForever(Duration pause);
    PortalRequest& withProgress(HttpClient::Progress progress);
    /// For an answer that is compressed already, such as a photo: it is asked for in no content coding, and kept as it
    /// comes whatever the server does.
    PortalRequest& withoutContentCoding();
    /// For an answer that is held whole until it is used, such as a photo: a large one comes while no other does.
    PortalRequest& takingTurnsWhenLarge();
    /// Lowers what the answer's records may take below `MAX_RECORD_BYTES`. One that would take more fails like an
    /// answer over the cap, and is not asked for again.
    PortalRequest& withBudget(std::size_t budget);
    /// An answer is read with `Shapes::readMembers` unless told otherwise; `nullptr` keeps every member.
    PortalRequest& reading(const MemberNames* kept);

    void send(ListenerSet& owner, std::function<void(const Record&)> onAnswer, const OnFailure& onFailure) const;
    /// For a caller that needs the status or the Location header too.
    void send(ListenerSet& owner, std::function<void(const Record&, const HttpResponse&)> onAnswer,
              const OnFailure& onFailure) const;
    /// For an answer that is not JSON, such as a photo.
    void download(ListenerSet& owner, std::function<void(const QByteArray&)> onBody, const OnFailure& onFailure) const;

private:
    friend class Portal;
    using Refusal = std::function<void(const HttpResponse& response)>;
    /// Takes a successful response, and calls `refuse` with it, or with what it turned out to be, if it is of no use.
    using Reader = std::function<void(ListenerSet& owner, const HttpResponse& response, const Refusal& refuse)>;

    PortalRequest(const Portal& portal, const QByteArray& method, const QString& url);
    void start(ListenerSet& owner, const Reader& read, const OnFailure& onFailure) const;
    void attempt(ListenerSet& owner, const Reader& read, const OnFailure& onFailure, int resends) const;
    void transfer(ListenerSet& owner, const Reader& read, const OnFailure& onFailure, int resends,
                  const std::shared_ptr<Backoff::Ticket>& ticket) const;
    std::optional<Duration> pauseBeforeResend(const HttpResponse& response, int resends) const;
    bool isForEarlierUser() const;
    bool isUsersTokenRefused(const HttpResponse& response) const;

    const Portal* portal_;
    HttpRequest request_;
    Shape shape_;
    bool resending_ = false;
    std::optional<Duration> endlessPause_;
    std::optional<int> signOutCount_;
    QString sentToken_;
    HttpClient::Progress progress_;
    std::size_t budget_ = MAX_RECORD_BYTES;
    const MemberNames* kept_ = &Shapes::readMembers();
};

/// The portal's web API, and the conventions that every request to it follows.
/// An address is a path on the site, or an absolute link taken from an answer.
class Portal {
public:
    PortalRequest get(const QString& address) const { return {*this, "GET", resolve(address)}; }
    PortalRequest post(const QString& address) const { return {*this, "POST", resolve(address)}; }
    PortalRequest remove(const QString& address) const { return {*this, "DELETE", resolve(address)}; }

private:
    friend class PortalRequest;

    QString resolve(const QString& address) const;

    Inject<Settings> settings_;
    Inject<HttpClient> http_;
    Inject<AnswerPool> answers_;
    Inject<Clock> clock_;
    Inject<UserModel> user_;
    Inject<SignOut> signOut_;
    Inject<Popups> popups_;
    Inject<Backoff> backoff_;
};
