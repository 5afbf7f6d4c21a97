#include "models/UserShapes.h"

#include <algorithm>

namespace {

/// The value as its reader may take it, or none for one of another type.
using Rule = std::optional<Record> (*)(const Record&);
using Rules = std::initializer_list<std::pair<std::string_view, Rule>>;

std::optional<Record> keptIf(const Record& value, bool right)
{
    return right ? std::optional(value) : std::nullopt;
}

std::optional<Record> text(const Record& value)
{
    return keptIf(value, value.isText());
}

std::optional<Record> integer(const Record& value)
{
    return keptIf(value, value.isInteger());
}

std::optional<Record> link(const Record& value)
{
    return keptIf(value, value.isText() || value.isNull());
}

std::optional<Record> token(const Record& value)
{
    return keptIf(value, UserShapes::isToken(value));
}

/// A region's id comes as a number or as a text of digits.
std::optional<Record> regionId(const Record& value)
{
    return keptIf(value, value.isInteger() || (value.isText() && value.integer() > 0));
}

std::optional<Record> anyList(const Record& value)
{
    return keptIf(value, value.isList());
}

/// Whether the rule keeps the value as it is: the same record, not one made anew.
bool keepsAsItIs(const std::optional<Record>& right, const Record& value)
{
    return right && right->isSameAs(value);
}

/// A list whose items all fit is kept as it is, so that a long one is never copied; only one that holds an item of
/// another type is copied, without it.
template <Rule itemRule>
std::optional<Record> listOf(const Record& value)
{
    if (!value.isList())
        return std::nullopt;
    const Record::Items& items = value.items();
    const auto misfit =
        std::ranges::find_if_not(items, [](const Record& item) { return keepsAsItIs(itemRule(item), item); });
    if (misfit == items.end())
        return value;
    Record::Items kept(items.begin(), misfit);
    for (auto item = misfit; item != items.end(); ++item) {
        if (auto right = itemRule(*item))
            kept.push_back(std::move(*right));
    }
    return Record::list(std::move(kept));
}

/// An object whose members all fit is kept as it is; otherwise a copy without those of another type.
std::optional<Record> objectWith(const Record& value, Rules rules)
{
    if (!value.isObject())
        return std::nullopt;
    const auto ruled = [rules](const std::string& key, const Record& member) {
        const auto rule = std::ranges::find(rules, key, &Rules::value_type::first);
        return rule == rules.end() ? std::optional(member) : rule->second(member);
    };
    if (std::ranges::all_of(value.members(), [&](const auto& member) {
            return keepsAsItIs(ruled(member.first, member.second), member.second);
        }))
        return value;
    Record kept = Record::object();
    for (const auto& [key, member] : value.members()) {
        if (auto right = ruled(key, member))
            kept.set(key, *right);
    }
    return kept;
}

std::optional<Record> person(const Record& value)
{
    return objectWith(value, {{"username", text},
                              {"token", token},
                              {"first_name", text},
                              {"last_name", text},
                              {"phones", listOf<text>},
                              {"id", integer},
                              {"saved_searches", anyList},
                              {"saved_properties_ids", listOf<integer>}});
}

std::optional<Record> savedSearch(const Record& value)
{
    return objectWith(value, {{"region", regionId},
                              {"deal_type", text},
                              {"property_type", text},
                              {"query", text},
                              {"created", text},
                              {"url", text}});
}

std::optional<Record> savedProperty(const Record& value)
{
    return objectWith(value, {{"property", integer}, {"property_detail", text}});
}

std::optional<Record> savedPage(const Record& value)
{
    return objectWith(value, {{"count", integer},
                              {"next", link},
                              {"previous", link},
                              {"results", listOf<savedProperty>},
                              {"saved_properties_ids", listOf<integer>}});
}

} // namespace

bool UserShapes::isToken(const Record& token)
{
    const QString spelled = token.text();
    return token.isText() && !spelled.isEmpty() &&
           std::ranges::all_of(spelled, [](QChar character) { return character.isPrint(); });
}

Record UserShapes::userInformation(const Record& stored)
{
    return person(stored).value_or(Record::object());
}

Record UserShapes::savedSearches(const Record& stored)
{
    return listOf<savedSearch>(stored).value_or(Record::list());
}

Record UserShapes::savedProperties(const Record& stored)
{
    return savedPage(stored).value_or(Record::object());
}

Record UserShapes::ownedProperties(const Record& stored)
{
    return listOf<integer>(stored).value_or(Record::list());
}

int UserShapes::usertype(const Record& stored)
{
    return stored.isInteger() ? static_cast<int>(stored.integer()) : -1;
}
