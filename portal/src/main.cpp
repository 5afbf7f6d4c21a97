/*
 * Runs the portal as a program of its own until it is interrupted or terminated. The order in
 * main() matters: the signals are blocked, Qt is told its platform, the application is made, and
 * only then are the options read and the server started. An exception from either of these last
 * two ends the program with a message and status 1.
 */
#include "portal/Server.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <csignal>
#include <iostream>
#include <stdexcept>

namespace {

portal::Options readOptions(const QGuiApplication& application)
{
    const QCommandLineOption port("port", "The port on 127.0.0.1; 0 takes any free one.", "N", "8642");
    const QCommandLineOption data("data", "The SQLite file; without it the data is kept in memory.", "FILE");
    const QCommandLineOption listings("listings", "How many listings a new database starts with.", "N", "2000");
    QCommandLineParser parser;
    parser.setApplicationDescription("A local real-estate portal for Domivo.");
    parser.addHelpOption();
    parser.addOptions({port, data, listings});
    // Ends the program by itself after --help or an unknown option.
    parser.process(application);

    const auto number = [&](const QCommandLineOption& option, int most) {
        bool valid = false;
        // Text that is no number, or does not fit an int, clears valid: "80a" fails here, while
        // 70000 parses and is refused as a port by the range.
        const int value = parser.value(option).toInt(&valid);
        if (!valid || value < 0 || value > most)
            throw std::invalid_argument("--" + option.names().constFirst().toStdString() +
                                        " takes a number from 0 to " + std::to_string(most));
        return value;
    };
    return {.port = number(port, 65535),
            .database = parser.value(data).toStdString(),
            .listings = number(listings, 1000000),
            .logRequests = false};
}

} // namespace

int main(int argc, char** argv)
{
    // Blocked before any thread starts, so that only sigwait() below receives them.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    // Qt only draws pictures here, so it needs neither a display nor the desktop's theme.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    const QGuiApplication application(argc, argv);
    try {
        const portal::Server server(readOptions(application));
        // Flushed, because main() sleeps from here on and a reader of a pipe would otherwise wait
        // for the address.
        std::cout << "Listening on " << server.address() << "\nDemo account: " << portal::DEMO_EMAIL << " / "
                  << portal::DEMO_PASSWORD << std::endl;
        int received = 0;
        sigwait(&endSignals, &received);
        // Leaving the block destroys the server before the application, which was made first.
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "domivo-portal: " << error.what() << '\n';
        return 1;
    }
}
