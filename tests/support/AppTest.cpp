/*
 * Gives each test a portal, settings and a data folder of its own, and starts the application on
 * them. The constructor prepares all three, so a test may still change the settings before it
 * launches; start hands a copy of them to the driver, and launch adds the waits for the home
 * screen. A relaunch reuses the same folder and keyring, which is how launchSignedIn carries an
 * account from one run into the next.
 */
#include "support/AppTest.h"

#include "Constants.h"
#include "flows/Portal.h"
#include "models/UserModel.h"
#include "platform/storage/DeviceStore.h"
#include "platform/wiring/UncaughtErrors.h"
#include "views/HomeView.h"

#include <QDir>
#include <QFile>
#include <QTest>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Names a look, such as ru_320x480, both for the tests of Tour and for the folder that snapshot
// writes to. Test names may hold only letters, digits and underscores.
void PrintTo(const Look& look, std::ostream* out)
{
    *out << (look.english ? "en" : "ru") << '_' << look.screen.width() << 'x' << look.screen.height();
}

INSTANTIATE_TEST_SUITE_P(Looks, Tour,
                         testing::Values(Look{{320, 480}, false}, Look{{320, 480}, true}, Look{{480, 800}, false},
                                         Look{{480, 800}, true}, Look{{720, 1280}, false}, Look{{768, 1024}, false},
                                         Look{{768, 1024}, true}),
                         testing::PrintToStringParamName());

AppTest::AppTest(int listings)
    : server({.listings = listings, .passwordRounds = 1}), settings(Settings::fromEnvironment())
{
    const QString address = QString::fromStdString(server.address());
    // Only the version and the application directory are kept from the environment. The new value
    // is complete before it is assigned, so reading settings inside the braces still gives the old
    // one.
    settings = {.version = settings.version,
                .siteAddress = address,
                .imageAddress = address,
                .probeAddress = address,
                .mapTiles = address + "/tiles/{z}/{x}/{y}.png",
                .windowSize = {480, 800},
                .applicationDirectory = settings.applicationDirectory,
                .dataDirectory = folder.filePath("data")};
    store("AppStartCount", R"({"notFirstTime":true})");
    UncaughtErrors::setHook(listeners_, [this](const QString& message) {
        EXPECT_TRUE(allowsUncaughtErrors) << "Uncaught error: " << message.toStdString();
    });
}

void AppTest::TearDown()
{
    // The picture has to be taken before quit ends the window. A parameterised test's name holds a
    // slash, so Name/ru_320x480 is saved as Name-ru_320x480.png.
    if (HasFailure() && hasStage()) {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        const QDir failures(QCoreApplication::applicationDirPath() + "/../failures");
        const QString path = QDir::cleanPath(failures.filePath(QString(test.name()).replace('/', '-') + ".png"));
        if (failures.mkpath(".") && stage().grabWindow().save(path))
            std::cout << "The screen was: " << path.toStdString() << '\n';
    }
    // The application belongs to the base class, so without this it would outlive the server, the
    // keyring and the folder, which are destroyed first.
    quit();
}

void AppTest::start(Devices devices)
{
    devices.secrets = secrets ? secrets() : keyring.front();
    create(settings, std::move(devices));
    // The window comes with the first screen, or with the loading picture when that takes longer.
    waitUntil([this] { return hasStage() && stage().isVisible(); });
    framesShown_ = 0;
    QObject::connect(&stage(), &QQuickWindow::frameSwapped, &stage(), [this] { ++framesShown_; });
    stage().requestActivate();
    if (!QTest::qWaitForWindowActive(&stage()))
        throw std::runtime_error("The window did not become active");
}

void AppTest::launch(Devices devices)
{
    start(std::move(devices));
    waitFor<HomeView>();
    waitUntil([this] { return framesShown_ > 0; });
    settle();
}

// Runs the application twice. The first run has default devices and serves to sign in through the
// application's own portal and user model; the second starts on the data this left and gets the
// caller's devices.
void AppTest::launchSignedIn(const char* email, Devices devices)
{
    launch();
    const auto fetch = [this](const PortalRequest& request) {
        ListenerSet owner;
        Record answer;
        request.send(
            owner, [&](const Record& record) { answer = record; }, [] { ADD_FAILURE() << "Cannot sign in"; });
        // The callback writes to a local, so the request must be over before this returns. After a
        // failure the record is still null.
        settle();
        return answer;
    };
    const auto page = [&](const QString& path) { return fetch(get<Portal>().get(path).withFormat().withToken()); };

    auto& user = get<UserModel>();
    const UrlVariables credentials{{"username", email}, {"password", portal::DEMO_PASSWORD}};
    user.setUserInformation(Record::object());
    user.generateJSONFormattedResponse(fetch(get<Portal>().post(Constants::USER_AUTH).withForm(credentials)).toJson());
    user.setIsLoggedIn(true);
    const Record person = page(Constants::USER_PERSON_URL)["results"].at(0);
    for (const char* key : {"first_name", "last_name", "phones"})
        user.userInformation().set(key, person[key]);
    user.userInformation().set("id", person["user"]);
    user.userInformation().set("username", email);
    user.setSavedSearches(page(Constants::SAVED_SEARCHES_URL)["results"]);
    user.setSavedProperties(page(Constants::SAVED_PROPERTIES_URL));

    launch(std::move(devices));
    // Forgets what signing in and starting up asked for, so that requests begins with what comes
    // after the launch.
    server.clearRequests();
}

Record AppTest::stored(const QString& name)
{
    if (hasStage())
        waitUntil([] { return !DeviceStore::isWriting(); });
    QFile file(settings.dataDirectory + '/' + name + ".json");
    return file.open(QFile::ReadOnly) ? Record::parse(file.readAll()) : Record();
}

void AppTest::store(const QString& name, const QByteArray& json) const
{
    QFile file(settings.dataDirectory + '/' + name + ".json");
    ASSERT_TRUE(QDir().mkpath(settings.dataDirectory) && file.open(QFile::WriteOnly));
    file.write(json);
}

std::vector<portal::Request> AppTest::requests(const std::string& method, const std::string& targetContains) const
{
    auto found = server.requests();
    std::erase_if(found, [&](const portal::Request& request) {
        return request.method != method || request.target.find(targetContains) == std::string::npos;
    });
    return found;
}

void AppTest::screenshot(const QString& name)
{
    settle();
    snapshot(name);
}

void AppTest::snapshot(const QString& name)
{
    const QImage picture = stage().grabWindow();
    const QString root = qEnvironmentVariable("DOMIVO_SCREENSHOTS");
    if (root.isEmpty())
        return;
    // The language comes from the locale in force and not from a test's parameter, so tests
    // outside Tour get the right folder too.
    const Look look{settings.windowSize, Constants::locales().localeChain.first() == Constants::ENGLISH_LOCALE};
    const QDir directory(root + '/' + QString::fromStdString(testing::PrintToString(look)));
    ASSERT_TRUE(directory.mkpath(".") && picture.save(directory.filePath(name + ".png")));
}
