/*
 * Runs libcurl's multi interface on one thread, which alone makes, drives and ends the transfers.
 * Other threads only leave orders under the mutex and wake it; each round of the loop carries
 * those out, lets libcurl work, and reports what ended and what moved. Reports go back as queued
 * calls. Large answers that take turns share a single turn, which passes on when its holder ends.
 */
#include "platform/net/NetworkThread.h"

#include "platform/net/HttpTransfer.h"
#include "platform/wiring/HandOver.h"

#include <algorithm>
#include <future>

namespace {
/// With nothing under way the thread sleeps until it is woken.
constexpr int IDLE_WAIT_MS = 60'000;
} // namespace

NetworkThread::NetworkThread(QByteArray userAgent, Finished finished, Progressed progressed)
    : userAgent_(std::move(userAgent)), finished_(std::move(finished)), progressed_(std::move(progressed))
{
    // The multi handle is made on the thread, and the main thread needs it only to wake the thread.
    std::promise<void> ready;
    thread_ = std::thread([this, &ready] { run([&ready] { ready.set_value(); }); });
    // Waits until the multi handle exists, since any order that follows uses it to wake the
    // thread.
    ready.get_future().wait();
}

NetworkThread::~NetworkThread()
{
    // Goes the way of any other order, so a sleeping thread wakes for it, and the join waits only
    // for the round under way and the clearing up.
    order([](Orders& orders) { orders.quitting = true; });
    thread_.join();
}

void NetworkThread::start(quint64 id, HttpRequest request)
{
    order([&](Orders& orders) { orders.starts.emplace_back(id, std::move(request)); });
}

void NetworkThread::cancel(quint64 id)
{
    order([id](Orders& orders) { orders.cancels.push_back(id); });
}

void NetworkThread::order(const std::function<void(Orders&)>& change)
{
    const std::lock_guard lock(mutex_);
    change(orders_);
    curl_multi_wakeup(multi_);
}

void NetworkThread::run(const std::function<void()>& ready)
{
    multi_ = curl_multi_init();
    ready();
    while (carryOut()) {
        int count = 0;
        curl_multi_perform(multi_, &count);
        collectFinished();
        reportProgress();
        const auto interval = static_cast<int>(PROGRESS_INTERVAL.count());
        // A wakeup sent before the poll begins still ends it at once, so an order left after
        // `carryOut` does not wait out the minute.
        curl_multi_poll(multi_, nullptr, 0, running_.empty() ? IDLE_WAIT_MS : interval, nullptr);
    }
    // None is resumed on the way out.
    waitingForTurn_.clear();
    while (!running_.empty())
        end(running_.begin()->first);
    curl_multi_cleanup(multi_);
}

bool NetworkThread::carryOut()
{
    Orders orders;
    {
        const std::lock_guard lock(mutex_);
        // Takes the whole batch and lets go of the lock, so that setting up transfers does not
        // hold up a caller.
        orders = std::exchange(orders_, {});
    }
    for (auto& [id, request] : orders.starts) {
        auto transfer =
            std::make_unique<HttpTransfer>(std::move(request), userAgent_, [this, id] { return takeTurn(id); });
        ids_[transfer->handle()] = id;
        curl_multi_add_handle(multi_, transfer->handle());
        running_[id] = {std::move(transfer)};
    }
    // Comes after the starts: a request sent and cancelled within one batch must be running before
    // it can be ended, or it would go on unwanted.
    for (const quint64 id : orders.cancels)
        end(id);
    return !orders.quitting;
}

void NetworkThread::end(quint64 id)
{
    const auto found = running_.find(id);
    // A cancellation may arrive after the transfer has ended by itself, and then there is nothing
    // to do.
    if (found == running_.end())
        return;
    CURL* handle = found->second.transfer->handle();
    // The handle leaves the multi handle before erasing the entry destroys the transfer, which
    // cleans the handle up. The id leaves the queue before the turn passes on, so the turn cannot
    // fall to a transfer that is gone.
    curl_multi_remove_handle(multi_, handle);
    ids_.erase(handle);
    running_.erase(found);
    std::erase(waitingForTurn_, id);
    if (largeTurn_ == id)
        passTurn();
}

// Called from within libcurl's write callback. 0 means that the turn is free. If 3 holds it and 5
// asks, 5 is queued once, however often it asks, and is paused; when 3 ends, `passTurn` gives 5
// the turn and resumes it.
bool NetworkThread::takeTurn(quint64 id)
{
    if (largeTurn_ == 0 || largeTurn_ == id) {
        largeTurn_ = id;
        return true;
    }
    if (std::ranges::find(waitingForTurn_, id) == waitingForTurn_.end())
        waitingForTurn_.push_back(id);
    return false;
}

void NetworkThread::passTurn()
{
    largeTurn_ = 0;
    while (largeTurn_ == 0 && !waitingForTurn_.empty()) {
        const quint64 next = waitingForTurn_.front();
        waitingForTurn_.pop_front();
        if (const auto found = running_.find(next); found != running_.end()) {
            // Given before the resumed transfer asks again, which it may do at once.
            largeTurn_ = next;
            curl_easy_pause(found->second.transfer->handle(), CURLPAUSE_CONT);
        }
    }
}

void NetworkThread::collectFinished()
{
    int count = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        const quint64 id = ids_.at(message->easy_handle);
        HttpTransfer& transfer = *running_.at(id).transfer;
        // Result, answer and byte count are all read before `end`, which destroys the transfer and
        // with it what the message points to.
        const CURLcode result = message->data.result;
        HttpResponse response = result == CURLE_OK ? transfer.takeResponse()
                                                   : HttpResponse{.wasTooLarge = transfer.wasTooLarge(),
                                                                  .wasMalformed = result == CURLE_BAD_CONTENT_ENCODING};
        const qint64 moved = transfer.bytesMoved();
        end(id);
        tell(
            [this, id, moved, response = std::move(response)]() mutable { finished_(id, moved, std::move(response)); });
    }
}

void NetworkThread::reportProgress()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - lastReport_ < PROGRESS_INTERVAL)
        return;
    std::vector<Moved> moved;
    for (auto& [id, running] : running_) {
        const HttpTransfer& transfer = *running.transfer;
        const qint64 bytes = transfer.bytesMoved();
        // A waiting transfer is reported even when no byte moved, so that the receiver can tell
        // its wait from a stall. Byte counts are totals so far, not differences.
        if (std::exchange(running.reported, bytes) != bytes || transfer.isWaiting())
            moved.push_back({id, bytes, transfer.bytesLoaded(), transfer.bytesAnnounced(), transfer.isWaiting()});
    }
    if (moved.empty())
        return;
    // Set only when something was reported, so the first movement after a quiet spell is not held
    // back by an empty round.
    lastReport_ = now;
    tell([this, moved = std::move(moved)] { progressed_(moved); });
}

void NetworkThread::tell(std::function<void()> report)
{
    QMetaObject::invokeMethod(&answerer_, handedOver(std::move(report)), Qt::QueuedConnection);
}
