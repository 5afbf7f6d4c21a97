/*
 * Makes labelled answers of status 200 out of one sound page. The cases of size come first, and
 * `hostileAnswers` appends the malformed ones to them. The page must fit within the cap, as the
 * number of blanks to add is the difference between the two.
 */
#include "support/HostileAnswers.h"

#include "platform/net/Http.h"

namespace {

portal::Fault answer(std::string body)
{
    return {.kind = portal::Fault::Kind::Answer, .status = 200, .body = std::move(body)};
}

} // namespace

std::vector<HostileAnswer> oversizedAnswers(const std::string& page)
{
    // Blanks after a value leave it JSON.
    const std::string over = page + std::string(MAX_ANSWER_BYTES + 1 - page.size(), ' ');
    portal::Fault unannounced = answer(over);
    unannounced.unannounced = true;
    // qCompress puts the length before a zlib stream, which is what "deflate" names.
    const QByteArray unpacked = QByteArray::fromStdString(page).leftJustified(2 * MAX_ANSWER_BYTES, ' ');
    portal::Fault packed = answer(qCompress(unpacked, 9).mid(4).toStdString());
    packed.headers = {{"Content-Encoding", "deflate"}};
    return {{"over the cap", answer(over)},
            {"over the cap, unannounced", unannounced},
            {"over the cap once unpacked", packed}};
}

std::vector<HostileAnswer> hostileAnswers(const std::string& page)
{
    std::vector<HostileAnswer> answers = oversizedAnswers(page);
    // No bracket is ever closed, so the depth grows with each character.
    answers.push_back({"nested a million deep", answer(std::string(1'000'000, '['))});
    // Of the 7 characters of {"a":1} the first 3 are kept, {"a, which ends inside a string.
    answers.push_back({"cut short", answer(page.substr(0, page.size() / 2))});
    return answers;
}
