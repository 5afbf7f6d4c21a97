#include "models/ResultsModel.h"
#include "platform/device/Analytics.h"
#include "platform/storage/LocaleManager.h"
#include "support/AppTest.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(QFileInfo(path).dir().mkpath(".") && file.open(QFile::WriteOnly));
    file.write(content);
}

} // namespace

TEST(Record, KeepsOrderAndIdentityAndRefusesWhatIsNotJson)
{
    const QByteArray json = R"({"z":[{"id":9007199254740993}],"a":"Київ \"x\"","n":null,"f":30.5,"t":true})";
    Record page = Record::parse(json);
    EXPECT_EQ(page.toJson(), json);

    Record first = page["z"].at(0);
    page.set("added", 1);
    first.set("seen", true);
    EXPECT_TRUE(page["z"].at(0).isSameAs(first));
    EXPECT_TRUE(page["z"].at(0)["seen"].isTruthy());
    EXPECT_EQ(page["a"]["absent"].at(3).text(), "");

    for (const QByteArray& bad : {QByteArray(), QByteArray("<html>"), QByteArray("{} x"), QByteArray("\"\xff\""),
                                  QByteArray(100'000, '[') + QByteArray(100'000, ']')})
        EXPECT_FALSE(Record::tryParse(bad)) << bad.left(20).toStdString();
}

TEST(Record, ALargeAnswerIsReleasedOffTheThreadThatDropsIt)
{
    const QByteArray json =
        '[' + QByteArray(R"({"id":1,"images":[{"url":"/photos/1.jpg"}]},)").repeated(100'000) + "{}]";
    QElapsedTimer timer;
    timer.start();
    Record page = Record::parse(json);
    const qint64 reading = timer.nsecsElapsed();

    timer.restart();
    page = {};
    EXPECT_LT(timer.nsecsElapsed(), reading / 50);
    while (Record::isReleasing())
        QThread::msleep(1);
}

TEST(ResultsModel, ATextThatIsNotJsonSpoilsNoPage)
{
    ResultsModel results;
    results.setResultsString(R"({"count":1})");
    results.setNextPageResultString(R"({"count":2})");

    EXPECT_THROW(results.setResultsString("<html>"), JsonError);
    EXPECT_THROW(results.setNextPageResultString("<html>"), JsonError);
    EXPECT_EQ(results.resultsObject.toJson() + results.nextResultsObject.toJson(), R"({"count":1}{})");
}

TEST(Analytics, TheLogStaysUnderItsCapAndHoldsNoKey)
{
    const QTemporaryDir temporary;
    ManualClock clock;
    Analytics analytics(DataFolder(temporary.path()), clock);
    analytics.start("id", "secret-key", "1.0");
    QFile log(analytics.filePath());
    ASSERT_TRUE(log.open(QFile::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("secret-key"));

    for (int i = 0; i < 200; ++i)
        analytics.logError(QString(10'000, 'x'));

    qint64 total = 0;
    for (const QFileInfo& file : QDir(temporary.path()).entryInfoList(QDir::Files))
        total += file.size();
    EXPECT_LT(total, 2 * (Analytics::MAX_FILE_BYTES + 11'000));
}

TEST(LocaleManager, ParsesBundlesAndFallsBackAlongTheChain)
{
    const QTemporaryDir folder;
    write(folder.filePath("ru/strings.txt"), "A=один\r\nB= x\\ny\\n \nC=1=2\nno sign\n\nA=два\n#D=d");
    write(folder.filePath("en/strings.txt"), "A=one\nE=only here");
    ManualClock clock;
    ListenerSet owner;
    LocaleManager locales;
    locales.localeChain = {"ru", "de", "en"};
    std::optional<bool> allLoaded;
    locales.addRequiredBundles(owner, clock, folder.path(), {{"en", "strings"}, {"de", "strings"}, {"ru", "strings"}},
                               [&](bool loaded) { allLoaded = loaded; });
    clock.advance(10ms);

    EXPECT_EQ(allLoaded, false);
    for (const auto& [key, text] :
         {std::pair("A", "два"), {"B", "x\ny"}, {"C", "1"}, {"#D", "d"}, {"E", "only here"}, {"no sign", ""}})
        EXPECT_EQ(locales.getString("strings", key), text);
}

TEST(Bundles, BothHoldTheSameKeys)
{
    const auto keys = [](const QString& locale) {
        QFile file(Settings::fromEnvironment().applicationDirectory + "/locale/" + locale + "/strings.txt");
        std::set<std::string> found;
        for (file.open(QFile::ReadOnly); !file.atEnd();)
            found.insert(file.readLine().split('=').first().toStdString());
        return found;
    };
    auto russian = keys("fr_FR");
    russian.insert("OK");
    EXPECT_GT(russian.size(), 1U);
    EXPECT_EQ(russian, keys("en_US"));
}
