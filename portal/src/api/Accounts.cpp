/*
 * Answers the account requests: it registers users, issues tokens for an email and password, and
 * shows the asking user. Passwords are stored as hashes and tokens as digests, so a token's own
 * text appears only in the answer that issues it. Input errors end a call through refuseField(),
 * which throws, so the code after a check can rely on it.
 */
#include "api/Endpoints.h"

#include "data/Secrets.h"
#include "http/Forms.h"

namespace portal {
namespace {

constexpr size_t PHONE_DIGITS = 10;
constexpr const char* COUNTRY_CODE = "38";

/// A page that holds the asking user alone.
Json ownPage(const Call& call, const std::string& columns)
{
    // The id comes from the token and not from a query variable, so a request without a valid
    // token ends here with 401.
    Selection users{columns, "users"};
    users.where("id = ?", {call.user()});
    return call.page(users);
}

} // namespace

Response issueToken(Call& call)
{
    const Json user = call.database.row("SELECT id, password_hash FROM users WHERE email = ?", {call.form("username")});
    // The order matters: for an unknown address the row is null, and || then skips the hash check,
    // which needs a field of it.
    if (user.is_null() || !passwordMatches(call.form("password"), user["password_hash"]))
        refuseField("non_field_errors", "Неверный адрес почты или пароль.");
    const std::string token = randomToken();
    call.database.insert("INSERT INTO tokens VALUES (?, ?)", {tokenDigest(token), user["id"]});
    return reply({{"token", token}});
}

Response registerUser(Call& call)
{
    for (const char* field : {"email", "password", "first_name", "last_name", "phone_1"}) {
        if (call.form(field).empty())
            refuseField(field, "Заполните все поля.");
    }
    const std::string email = call.form("email");
    const std::string phone = call.form("phone_1");
    if (split(email, "@").size() != 2 || email.find(' ') != std::string::npos)
        refuseField("email", "Введите правильный адрес электронной почты.");
    if (call.database.number("SELECT count(*) FROM users WHERE email = ?", {email}) > 0)
        refuseField("email", "Пользователь с таким адресом уже зарегистрирован.");
    // wholeNumber() takes no sign or space, so exactly ten digits pass: 0123456789 is stored as
    // 380123456789, in a JSON array of one.
    if (phone.size() != PHONE_DIGITS || !wholeNumber(phone))
        refuseField("phone_1", "Номер телефона должен состоять из десяти цифр.");

    const long long id = call.database.insert(
        "INSERT INTO users (email, password_hash, first_name, last_name, phones) VALUES (?, ?, ?, ?, json_array(?))",
        {email, hashPassword(call.form("password"), call.site.passwordRounds), call.form("first_name"),
         call.form("last_name"), COUNTRY_CODE + phone});
    return reply({{"id", id}, {"email", email}}, 201);
}

Response resetPassword(Call& /*call*/)
{
    // A local portal sends no mail. The answer does not tell whether the account exists.
    return reply({{"detail", "Запрос принят."}});
}

Response showPerson(Call& call)
{
    Json page = ownPage(call, "id AS user, first_name, last_name, phones");
    // The column holds JSON as text; without parsing, clients would get a quoted string instead of
    // an array.
    for (Json& person : page["results"])
        person["phones"] = Json::parse(person["phones"].get<std::string>());
    return reply(page);
}

Response showUser(Call& call)
{
    Json page = ownPage(call, "id, email AS username, 1 AS usertype");
    for (Json& user : page["results"]) {
        user["saved_searches"] = call.database.column("SELECT id FROM saved_searches WHERE user_id = ?", {user["id"]});
        user["saved_properties__properties_ids"] = savedListingIds(call);
    }
    return reply(page);
}

} // namespace portal
