/*
 * Holds the reading, converting and changing of records in memory. Scalars lie in the variant
 * itself, objects and lists behind shared pointers, so copies share their changes. Readers fall
 * back to empty values, while `set` and `editItems` throw on the wrong type; changes raise a
 * counter kept per thread.
 */
#include "platform/storage/Record.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

Record Record::object(Members members)
{
    Record record;
    record.value_ = std::make_shared<Members>(std::move(members));
    return record;
}

Record Record::list(Items items)
{
    Record record;
    record.value_ = std::make_shared<Items>(std::move(items));
    return record;
}

bool Record::isTruthy() const
{
    if (isBoolean())
        return std::get<bool>(value_);
    if (isNumber())
        return number() != 0;
    // The text "0" and an empty list or object are truthy.
    return isText() ? !text().isEmpty() : !isNull();
}

QString Record::text() const
{
    if (isText())
        return std::get<QString>(value_);
    if (isInteger())
        return QString::number(integer());
    // Written without an exponent: 0.5 gives "0.5" and 1e21 gives a 1 with 21 zeros.
    if (isNumber())
        return QString::number(number(), 'f', QLocale::FloatingPointShortest);
    if (isBoolean())
        return isTruthy() ? "true" : "false";
    return {};
}

double Record::number() const
{
    if (isText())
        return text().toDouble();
    if (isInteger())
        return static_cast<double>(integer());
    return isNumber() ? std::get<double>(value_) : 0;
}

qint64 Record::integer() const
{
    if (isInteger())
        return std::get<qint64>(value_);
    // Just below the limit of qint64, about 9.22e18, since casting a double beyond it is
    // undefined. NaN fails the comparison too and gives 0; 2.9 gives 2 and -2.9 gives -2.
    constexpr double LARGEST = 9e18;
    const double value = number();
    return std::abs(value) < LARGEST ? static_cast<qint64>(value) : 0;
}

const Record::Members& Record::members() const
{
    static const Members none;
    return isObject() ? *std::get<std::shared_ptr<Members>>(value_) : none;
}

bool Record::has(std::string_view key) const
{
    return std::ranges::find(members(), key, &Members::value_type::first) != members().end();
}

Record Record::operator[](std::string_view key) const
{
    const auto found = std::ranges::find(members(), key, &Members::value_type::first);
    // Returned by value: a nested object is still shared with this one, but assigning to the
    // result leaves the member as it was.
    return found == members().end() ? Record() : found->second;
}

void Record::set(std::string_view key, Record value)
{
    if (!isObject())
        throw JsonError("Only an object has members");
    ++changes_;
    Members& all = *std::get<std::shared_ptr<Members>>(value_);
    const auto found = std::ranges::find(all, key, &Members::value_type::first);
    if (found == all.end())
        all.emplace_back(key, std::move(value));
    else
        found->second = std::move(value);
}

void Record::remove(std::string_view key)
{
    if (!isObject())
        return;
    // Counted even where no member has the key.
    ++changes_;
    std::erase_if(*std::get<std::shared_ptr<Members>>(value_),
                  [key](const auto& member) { return member.first == key; });
}

const Record::Items& Record::items() const
{
    static const Items none;
    return isList() ? *std::get<std::shared_ptr<Items>>(value_) : none;
}

Record Record::at(int index) const
{
    return index >= 0 && index < size() ? items()[index] : Record();
}

Record::Items& Record::editItems()
{
    if (!isList())
        throw JsonError("Only a list has items");
    // Counted when the reference is handed out, not at each edit made through it.
    ++changes_;
    return *std::get<std::shared_ptr<Items>>(value_);
}
