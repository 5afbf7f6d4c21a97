#include "support/AppTest.h"

/// The user's data lives apart from the installed files, and an earlier version's data is moved there once.
class UserData : public AppTest {
protected:
    UserData()
    {
        settings.formerDataDirectory = folder.filePath("share/domivo");
        QDir(settings.dataDirectory).removeRecursively();
        former.mkpath("fonts");
        write(former.filePath("fonts/Roboto-Light.ttf"), "installed");
        write(former.filePath("recentSearches.json"), R"({"searchesString":"центр|парк"})");
        write(former.filePath("AppStartCount.json"), R"({"notFirstTime":true})");
    }

    static void write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QFile::WriteOnly));
        file.write(content);
    }

    QDir former{folder.filePath("share/domivo")};
};

TEST_F(UserData, TheFormerDataMovesOnceAndTheInstalledFilesStay)
{
    launch();
    EXPECT_EQ(stored("recentSearches")["searchesString"].text(), "центр|парк");
    EXPECT_FALSE(former.exists("recentSearches.json"));
    EXPECT_FALSE(former.exists("AppStartCount.json"));
    EXPECT_TRUE(former.exists("fonts/Roboto-Light.ttf"));
    EXPECT_EQ(QFile::permissions(settings.dataDirectory) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A later start leaves the old place alone, even if something appears there again.
    write(former.filePath("recentSearches.json"), R"({"searchesString":"старое"})");
    launch();
    EXPECT_TRUE(former.exists("recentSearches.json"));
    EXPECT_EQ(stored("recentSearches")["searchesString"].text(), "центр|парк");
}
