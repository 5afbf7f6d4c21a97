// Reading and writing records as JSON text: the only file that pays for compiling the JSON library.

#include "platform/storage/Record.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

QString textOf(const std::string& utf8)
{
    // Qt reserves a character per byte, which is twice what Cyrillic needs.
    QString text = QString::fromStdString(utf8);
    text.squeeze();
    return text;
}

/// Builds records straight from the parser's events, with no document in between.
class RecordBuilder final : public Json::json_sax_t {
public:
    Record result;

    bool null() override { return put({}); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(qint64{value}); }
    bool number_unsigned(number_unsigned_t value) override
    {
        return std::in_range<qint64>(value) ? put(static_cast<qint64>(value)) : put(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return put(value); }
    bool string(string_t& value) override { return put(textOf(value)); }
    bool binary(binary_t&) override { return false; }
    bool key(string_t& key) override
    {
        open_[depth_ - 1].members.emplace_back(key, Record());
        return true;
    }
    bool start_object(std::size_t) override { return open(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_object() override { return put(Record::object(takeAll(open_[--depth_].members))); }
    bool end_array() override
    {
        Record::Items items = takeAll(open_[--depth_].items);
        // Only a long list takes long to release; a short one is not worth the handing over.
        return put(items.size() < LONG_LIST ? Record::list(std::move(items))
                                            : Record::listReleasedAside(std::move(items)));
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

private:
    /// Records are released and written recursively, so their depth must not be an answer's to choose.
    static constexpr std::size_t MAX_DEPTH = 100;
    /// What a list must hold to be released on a thread of its own: a page of results, not a listing's photos.
    static constexpr std::size_t LONG_LIST = 64;

    /// An object or list being read. Its room is used again, so each finished one is allocated once, at its size.
    struct Open {
        Record::Members members;
        Record::Items items;
    };

    template <class Vector>
    static Vector takeAll(Vector& gathered)
    {
        Vector exact(std::make_move_iterator(gathered.begin()), std::make_move_iterator(gathered.end()));
        gathered.clear();
        return exact;
    }

    bool open() { return ++depth_ <= MAX_DEPTH; }

    bool put(Record value)
    {
        if (depth_ == 0)
            result = std::move(value);
        else if (Open& inner = open_[depth_ - 1]; inner.members.empty())
            inner.items.push_back(std::move(value));
        else
            inner.members.back().second = std::move(value);
        return true;
    }

    std::array<Open, MAX_DEPTH> open_;
    std::size_t depth_ = 0;
};

Json toDocument(const Record& record)
{
    if (record.isObject()) {
        Json object = Json::object();
        for (const auto& [key, value] : record.members())
            object[key] = toDocument(value);
        return object;
    }
    if (record.isList()) {
        Json array = Json::array();
        for (const Record& item : record)
            array.push_back(toDocument(item));
        return array;
    }
    if (record.isText())
        return record.text().toStdString();
    if (record.isInteger())
        return record.integer();
    if (record.isNumber())
        return record.number();
    return record.isBoolean() ? Json(record.isTruthy()) : Json();
}

} // namespace

std::optional<Record> Record::tryParse(const QByteArray& json)
{
    RecordBuilder builder;
    if (!Json::sax_parse(json.begin(), json.end(), &builder))
        return std::nullopt;
    return builder.result;
}

Record Record::parse(const QByteArray& json)
{
    if (const auto record = tryParse(json))
        return *record;
    throw JsonError("The text is not JSON");
}

QByteArray Record::toJson() const
{
    return QByteArray::fromStdString(toDocument(*this).dump(-1, ' ', false, Json::error_handler_t::replace));
}
