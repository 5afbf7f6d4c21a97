#include "Measures.h"
#include "Report.h"
#include "Settings.h"
#include "platform/storage/DeviceStore.h"
#include "platform/storage/KeychainSecrets.h"
#include "portal/Server.h"

#include <curl/curl.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QUrl>

using namespace std::chrono_literals;
using namespace Report;

namespace {

/// A program whose window, once it is drawn, shows the accent colour at one spot: the home screen's first label.
class Program {
public:
    explicit Program(const QString& name, const QProcessEnvironment& environment)
    {
        process_.setProcessEnvironment(environment);
        waitForAccent(false);
        launchTime = millisecondsOf([&] {
            process_.start(QCoreApplication::applicationDirPath() + '/' + name, {"-geometry", "+0+0"});
            waitForAccent(true);
        });
    }

    ~Program()
    {
        process_.kill();
        process_.waitForFinished();
    }

    double memory() const { return residentMegabytes(process_.processId()); }

    double percentOfACore(int seconds) const
    {
        const double before = processorSeconds();
        QThread::sleep(seconds);
        return 100 * (processorSeconds() - before) / seconds;
    }

    double launchTime = 0;

private:
    static void waitForAccent(bool shown)
    {
        for (const QDeadlineTimer deadline(60s); !deadline.hasExpired(); QThread::msleep(1)) {
            const QColor color = qGuiApp->primaryScreen()->grabWindow(0, 476, 130, 1, 1).toImage().pixelColor(0, 0);
            if ((color.red() > 220 && color.green() < 70) == shown)
                return;
        }
        throw std::runtime_error("The window did not show what it should");
    }

    double processorSeconds() const
    {
        clockid_t clock{};
        timespec time{};
        clock_getcpuclockid(static_cast<pid_t>(process_.processId()), &clock);
        clock_gettime(clock, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    }

    QProcess process_;
};

struct Figures {
    std::vector<double> launches;
    double memory = 0;
    double idle = 0;
};

size_t gather(char* data, size_t size, size_t count, void* body)
{
    const size_t taken = size * count;
    static_cast<QByteArray*>(body)->append(data, static_cast<qsizetype>(taken));
    return taken;
}

/// A token that the portal takes, as the demo account's sign-in gets it: one it refuses would sign the user out.
QString portalToken()
{
    const QByteArray address = Settings::fromEnvironment().siteAddress.toUtf8() + "/mobile_api/auth/token/";
    const QByteArray form = "username=" + QUrl::toPercentEncoding(portal::DEMO_EMAIL) +
                            "&password=" + QUrl::toPercentEncoding(portal::DEMO_PASSWORD);
    QByteArray body;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &gather);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode sent = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    const QString token = QJsonDocument::fromJson(body).object().value("token").toString();
    if (sent != CURLE_OK || token.isEmpty())
        throw std::runtime_error("The portal gave no token");
    return token;
}

/// Puts a token into the keyring as a sign-in would; false where no keyring answers.
bool keepToken()
{
    KeychainSecrets keychain("Domivo");
    ListenerSet owner;
    std::optional<SecretStore::Outcome> outcome;
    keychain.write(owner, "token", portalToken(), [&](SecretStore::Outcome done) { outcome = done; });
    while (!outcome)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return outcome == SecretStore::Outcome::Done;
}

enum class User { None, TokenInKeyring, TokenInFile };

/// The store as a sign-in leaves it, with the token where it went, or as a sign-out leaves it.
void storeUser(User stored)
{
    {
        DeviceStore user(DataFolder(Settings::fromEnvironment().dataDirectory), "savedUser");
        user.clear();
        if (stored != User::None) {
            user.set("isLoggedIn", true);
            user.set("userInformation", Record::object({{"username", portal::DEMO_EMAIL}}));
            if (stored == User::TokenInFile)
                user["userInformation"].set("token", portalToken());
            user.flush();
        }
    }
    // The store is on the disk before the application that reads it starts.
    DeviceStore::finishWrites(std::chrono::seconds(5));
}

/// Without a session bus, so that no keyring answers.
QProcessEnvironment withoutKeyring()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    return environment;
}

} // namespace

void measureFromOutside(const Effort& effort)
{
    {
        DeviceStore starts(DataFolder(Settings::fromEnvironment().dataDirectory), "AppStartCount");
        starts.set("notFirstTime", true);
        starts.flush();
    }
    DeviceStore::finishWrites(std::chrono::seconds(5));

    Figures app;
    Figures inKeyring;
    Figures inFile;
    Figures floor;
    struct Run {
        const char* name;
        Figures* figures;
        User user = User::None;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    };
    std::vector<Run> runs{{"domivo", &app}, {"domivo-bench-floor", &floor}};
    if (keepToken())
        runs.push_back({"domivo", &inKeyring, User::TokenInKeyring});
    runs.push_back({"domivo", &inFile, User::TokenInFile, withoutKeyring()});
    // In turns, so that all meet the same machine. The round before the first fills the caches.
    for (int round = 0; round <= effort.launches; ++round) {
        for (const auto& [name, figures, user, environment] : runs) {
            // A start with nobody signed in clears the keyring's token, as a sign-out cut short may have left it.
            if (user == User::TokenInKeyring)
                keepToken();
            storeUser(user);
            const Program program(name, environment);
            if (round > 0)
                figures->launches.push_back(program.launchTime);
            if (round == effort.launches && user == User::None) {
                QThread::sleep(1);
                figures->idle = program.percentOfACore(effort.idleSeconds);
                figures->memory = program.memory();
            }
        }
    }
    storeUser(User::None);

    const QString floorIs = "an empty Qt Quick window";
    const double firstFrame = percentile(floor.launches, 50);
    row("launch to a drawn home screen, median", percentile(app.launches, 50), firstFrame, 1.3 * firstFrame, "ms",
        floorIs);
    // What the keyring adds to a signed-in launch is the difference between these two.
    for (const auto& [what, figures] : {std::pair("the same, signed in, the token in the keyring", &inKeyring),
                                        {"the same, signed in, the token in the file, no keyring", &inFile}}) {
        if (!figures->launches.empty())
            row(what, percentile(figures->launches, 50), firstFrame, 1.3 * firstFrame, "ms", floorIs);
    }
    row("memory on the home screen", app.memory, floor.memory, floor.memory + 30, "MB", floorIs);
    row("processor use when idle", app.idle, floor.idle, 1, "%", floorIs);
}
