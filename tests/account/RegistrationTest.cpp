/*
 * Drives the registration form from its inputs to the signed-in profile, against a portal that can
 * hold or replace its answers. The fixture opens the form in a small window, and fillForm gives it
 * valid values that each test sends or spoils. The tests cover what is sent, what is checked
 * before sending, how refusals are shown, and what remains when a later step of the sign-in fails.
 * After a failure the inputs must still be there and nobody may be signed in.
 */
#include "account/AccountTest.h"

#include "customComponents/CustomTextInputField.h"
#include "events/PopUpEvent.h"
#include "support/HeldTimer.h"
#include "support/Sanitizer.h"
#include "views/HomeView.h"
#include "views/ProfileView.h"

#include <QDirIterator>
#include <QLoggingCategory>
#include <QScopeGuard>

using namespace TextConstants;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr auto NEW_EMAIL = "oleg+flat@example.com";
// Has what an encoding or a trim would damage: outer spaces, Cyrillic, "+", "&", "=" and "%41",
// which a second decoding would turn into "A".
constexpr auto PASSWORD = " Пароль+Zq7&x=%41 ";

class Registration : public AccountTest {
protected:
    void SetUp() override
    {
        settings.windowSize = {320, 480};
        launch();
        tap("profileBtn");
        tapText(REGISTER());
    }

    /// Goes through the form by the return key, up to the last input.
    void fillForm()
    {
        // A line break moves to the next input. There is none after the last one, so the form is
        // filled but not sent. The phone is typed with a space and letters, and is expected to be
        // sent as 0501234567.
        fill("firstNameField",
             QStringList{"Олег", "Бойко", NEW_EMAIL, "050 abc1234567", PASSWORD, PASSWORD}.join('\n'));
    }
};

TEST_F(Registration, CreatesOneAccountAndSignsInWithAPasswordThatIsKeptNowhere)
{
    // Static because a message handler is a plain function pointer, so its lambda can't capture a
    // local.
    static QString log;
    QLoggingCategory::setFilterRules("domivo*=true");
    const auto before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) { log += line; });
    // Runs on a failed ASSERT too, which returns early; otherwise the handler would stay in place
    // for the tests that follow.
    const auto restore = qScopeGuard([before] {
        qInstallMessageHandler(before);
        QLoggingCategory::setFilterRules({});
    });

    fillForm();
    hold("POST", "register");
    key(Qt::Key_Return);
    waitForHeldRequest();
    // Tapped while the first request is still held: this must not make a second account.
    tap("registerButton");
    server.release();
    waitFor<ProfileView>();
    EXPECT_THAT(texts(), testing::IsSupersetOf({"ОЛЕГ", "БОЙКО"}));

    ASSERT_THAT(requests("POST", "register"), SizeIs(1));
    EXPECT_EQ(requests("POST", "register")[0].form, (Variables{{"email", NEW_EMAIL},
                                                               {"username", NEW_EMAIL},
                                                               {"password", PASSWORD},
                                                               {"first_name", "Олег"},
                                                               {"last_name", "Бойко"},
                                                               {"phone_1", "0501234567"}}));
    EXPECT_EQ(requests("POST", "auth/token").at(0).form, (Variables{{"username", NEW_EMAIL}, {"password", PASSWORD}}));
    back();
    EXPECT_EQ(title(), LOG_IN());

    // Read before the app quits; the files are searched afterwards, when it has written what it
    // keeps.
    const QString token = user().token();
    quit();
    // "Zq7" is the part of the password that looks the same before and after URL encoding, so it
    // finds both forms.
    EXPECT_FALSE(log.contains("Zq7") || log.contains(token));
    for (QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QFile::ReadOnly) && !file.readAll().contains("Zq7")) << file.fileName().toStdString();
    }
}

TEST_F(Registration, ALargeRefusalIsReadWhileTheScreenGoesOn)
{
    std::string refusal = R"({"email":["Taken"],"detail":[)";
    for (int line = 0; line < 100'000; ++line)
        refusal += R"({"code":"invalid","field":"email","text":"Такой адрес уже есть"},)";
    // Puts the closing bracket in place of the last comma, which JSON would not allow there.
    refusal.back() = ']';
    refusal += '}';
    HeldTimer timer;
    timer.start();
    // Parsed here only for its time, as the measure for the turns below.
    Record::parse(QByteArray::fromStdString(refusal));
    const qint64 reading = timer.nsecsElapsed();

    fillForm();
    answer("register", 400, refusal);
    tap("registerButton");
    qint64 longestTurn = 0;
    while (!has("okButton")) {
        timer.restart();
        // Times each turn by itself. If the answer were parsed within one, that turn would last
        // about as long as the whole reading, and so exceed the quarter allowed below.
        step(1ms);
        longestTurn = std::max(longestTurn, timer.nsecsElapsed());
    }
    EXPECT_EQ(popupText(), "Taken");
    if (!IS_SANITIZED) {
        EXPECT_LT(longestTurn, reading / 4);
    }
}

TEST_F(Registration, ChecksEmptinessThenThePhoneThenThePasswords)
{
    // Wrong in three ways at once: no last name, a short phone and two different passwords. The
    // line break at the end sends the form, and each repair uncovers the next message.
    fill("firstNameField", "Олег\n\noleg@example.com\n050123456\none\ntwo\n");
    readMessage(FILL_ALL_FIELDS());
    fill("lastNameField", "Бойко");
    tap("registerButton");
    readMessage(PHONE_12());
    // Ten characters with the punctuation, which pass where nine digits did not, so the passwords
    // are next.
    fill("phoneField", "(050)12-34");
    tap("registerButton");
    readMessage(PopUpEvent::PASSWORD_MATCH());
    // All three checks come before the first request.
    EXPECT_THAT(requests("POST", ""), IsEmpty());
}

TEST_F(Registration, SaysWhyItFailedAndKeepsTheInputs)
{
    namespace Type = C_PopupMessageType;
    struct Case {
        int status;
        const char* body;
        QString text;
        const char* type;
    };
    fillForm();
    // Messages for one input are joined by a comma. A status of 200 is no proof of success: an
    // error in the body or a web page counts as a failure too.
    for (const auto& [status, body, text, type] : {
             Case{400, R"({"password":["Short","Plain"],"email":["Taken"]})", "Short,Plain", Type::OK},
             Case{200, R"({"email":"Taken"})", "Taken", Type::INFO},
             Case{200, HOTSPOT_PAGE, AN_ERROR_OCCURED(), Type::INFO},
             Case{502, "", AN_ERROR_OCCURED(), Type::INFO},
         }) {
        answer("register", status, body);
        tap("registerButton");
        waitForPopup(text);
        EXPECT_EQ(popupType(), type);
        // A popup without this button goes away by itself.
        if (has("okButton"))
            tap("okButton");
        waitForNoPopup();
    }

    // The account is made, but there is no token for it.
    answer("auth/token", 500);
    tap("registerButton");
    readMessage(PopUpEvent::INVALID_USER_DATA());
    EXPECT_FALSE(user().isLoggedIn());
    EXPECT_TRUE(stored("savedUser").isNull());
    EXPECT_EQ(find<AccountField>("confirmPasswordField").text(), PASSWORD);
}

TEST_F(Registration, ASignInThatFailsAfterTheTokenLeavesTheNewUserSignedOut)
{
    fillForm();
    int made = 0;
    // Requests of the sign-in that follow the token. Each round refuses one of them once.
    for (const char* target : {"/user_person/", "/user/", "saved-searches", "saved-properties"}) {
        SCOPED_TRACE(target);
        // The round before has already made its account, so each needs an address of its own.
        const QString email = QString("oleg%1@example.com").arg(++made);
        fill("emailField", email);
        answer(target, 401);
        tap("registerButton");
        readMessage(AN_ERROR_OCCURED());
        EXPECT_TRUE(has("registerButton"));
        EXPECT_EQ(find<AccountField>("emailField").text(), email);
        EXPECT_EQ(find<AccountField>("confirmPasswordField").text(), PASSWORD);
        expectNobodySignedIn();
    }
    // A new start shows whether a refused sign-in was kept after all.
    launch();
    EXPECT_FALSE(user().isLoggedIn());
}

TEST_F(Registration, SignsInAUserWhoDidNotWaitAndLeavesThemWhereTheyAre)
{
    fillForm();
    hold("POST", "register");
    tap("registerButton");
    waitForHeldRequest();
    // Leaves the form while its request is held. The sign-in must still finish, but without a
    // message or a change of screen.
    tap("cancelBtn");
    server.release();
    settle();
    EXPECT_TRUE(user().isLoggedIn());
    EXPECT_TRUE(shows<HomeView>());
    EXPECT_EQ(popupType(), "");
}

} // namespace
