#include "platform/wiring/QuitSignals.h"

#include <QCoreApplication>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array SIGNALS{SIGTERM, SIGINT, SIGHUP};

/// The handler may only write; the event loop reads.
std::array<int, 2> wakeUp{-1, -1};

void handleWith(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : SIGNALS)
        ::sigaction(signal, &action, nullptr);
}

void heard(int signal)
{
    const int saved = errno;
    // The first one is heard; the next, of any of them, finds the default, which ends the process.
    handleWith(SIG_DFL);
    const auto number = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &number, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals()
{
    if (::pipe2(wakeUp.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("[QuitSignals] No pipe for signals, so a signal to end stops the application at once.");
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(wakeUp[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
        char number = 0;
        while (::read(wakeUp[0], &number, 1) == 1)
            qInfo("[QuitSignals] Signal %d: ending as if the window were closed.", int(number));
        QCoreApplication::quit();
    });
    handleWith(heard);
}

QuitSignals::~QuitSignals()
{
    if (!notifier_)
        return;
    handleWith(SIG_DFL);
    notifier_.reset();
    // The pipe stays open until the process ends: a handler that began on another thread just before may still write,
    // and a number closed here could by then name another file.
}
