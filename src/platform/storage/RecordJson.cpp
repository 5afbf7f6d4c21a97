// Reading and writing records as JSON text: the only file that pays for compiling the JSON library.

#include "platform/storage/Record.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

/// What glibc's allocator takes for a request of that many bytes: a header of 8, in steps of 16, at least 32.
constexpr std::size_t heap(std::size_t bytes)
{
    constexpr std::size_t HEADER = 8;
    constexpr std::size_t STEP = 16;
    constexpr std::size_t LEAST = 32;
    return bytes == 0 ? 0 : std::max(LEAST, (bytes + HEADER + STEP - 1) / STEP * STEP);
}

/// The shared pointer's control block with the vector inside it.
constexpr std::size_t SHARED_CONTAINER = heap(2 * sizeof(void*) + sizeof(Record::Items));
/// The vector on its own, and a control block that holds the pointer and the deleter.
constexpr std::size_t CONTAINER_RELEASED_ASIDE = heap(sizeof(Record::Items)) + heap(4 * sizeof(void*));

/// Builds records straight from the parser's events, with no document in between, and counts what they take as it
/// goes: every slot of the vectors, gathered and exact, every container, key and text, as the allocator rounds them.
class RecordBuilder final : public Json::json_sax_t {
public:
    explicit RecordBuilder(const ReadLimits& limits) : limits_(limits) {}

    Record result;
    Reading::Outcome failure = Reading::Outcome::NotJson;
    std::size_t cost = 0;

    bool null() override { return skipsValue() ? skipped() : put({}); }
    bool boolean(bool value) override { return skipsValue() ? skipped() : put(value); }
    bool number_integer(number_integer_t value) override { return skipsValue() ? skipped() : put(qint64{value}); }
    bool number_unsigned(number_unsigned_t value) override
    {
        if (skipsValue())
            return skipped();
        return std::in_range<qint64>(value) ? put(static_cast<qint64>(value)) : put(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return skipsValue() ? skipped() : put(value); }
    bool string(string_t& value) override
    {
        if (skipsValue())
            return skipped();
        if (!isShort(value))
            return false;
        // Qt reserves a character per byte, which is twice what Cyrillic needs.
        QString text = QString::fromStdString(value);
        text.squeeze();
        const auto block = [](std::size_t characters) {
            constexpr std::size_t HEADER = 16;
            return characters == 0 ? 0 : heap(HEADER + sizeof(QChar) * (characters + 1));
        };
        // The allocator keeps a block whole where what squeezing would give back is less than its least block.
        const std::size_t asRead = block(value.size());
        const std::size_t squeezed = block(static_cast<std::size_t>(text.capacity()));
        return spend(asRead - squeezed < heap(1) ? asRead : squeezed) && put(std::move(text));
    }
    bool binary(binary_t&) override { return false; }
    bool key(string_t& key) override
    {
        if (skipDepth_ > 0)
            return skipped();
        if (limits_.kept && !limits_.kept->contains(key)) {
            skipsNext_ = true;
            return skipped();
        }
        Record::Members& members = open_[depth_ - 1].members;
        if (members.size() == Record::MAX_MEMBERS || !isShort(key)) {
            failure = Reading::Outcome::TooLarge;
            return false;
        }
        if (!makeRoom(members) || !spend(key.size() < sizeof(std::string) / 2 ? 0 : heap(key.size() + 1)))
            return false;
        members.emplace_back(key, Record());
        return true;
    }
    bool start_object(std::size_t) override { return skipsValue() ? skipInto() : open(); }
    bool start_array(std::size_t) override { return skipsValue() ? skipInto() : open(); }
    bool end_object() override
    {
        if (skipDepth_ > 0)
            return skipOutOf();
        Record::Members members = takeAll(open_[--depth_].members);
        return spend(SHARED_CONTAINER + heap(members.size() * sizeof(Record::Members::value_type))) &&
               put(Record::object(std::move(members)));
    }
    bool end_array() override
    {
        if (skipDepth_ > 0)
            return skipOutOf();
        Record::Items items = takeAll(open_[--depth_].items);
        // Only a long list takes long to release; a short one is not worth the handing over.
        const bool isLong = items.size() >= LONG_LIST;
        return spend((isLong ? CONTAINER_RELEASED_ASIDE : SHARED_CONTAINER) + heap(items.size() * sizeof(Record))) &&
               put(isLong ? Record::listReleasedAside(std::move(items)) : Record::list(std::move(items)));
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

private:
    /// Records are released and written recursively, so their depth must not be an answer's to choose.
    static constexpr std::size_t MAX_DEPTH = 100;
    /// What a list must hold to be released on a thread of its own: a page of results, not a listing's photos.
    static constexpr std::size_t LONG_LIST = 64;
    /// How many values are read between two looks at whether the reading is still wanted: some tenths of a
    /// millisecond.
    static constexpr unsigned CANCEL_CHECK = 4096;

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

    /// Grows a full vector as it would grow by itself, once what that takes is counted.
    template <class Vector>
    bool makeRoom(Vector& vector)
    {
        using Value = typename Vector::value_type;
        const std::size_t room = vector.capacity();
        if (vector.size() < room)
            return true;
        const std::size_t grown = std::max<std::size_t>(1, 2 * room);
        if (!spend(heap(grown * sizeof(Value)) - heap(room * sizeof(Value))))
            return false;
        vector.reserve(grown);
        return true;
    }

    bool spend(std::size_t bytes)
    {
        if (bytes > limits_.budget - cost) {
            failure = Reading::Outcome::TooLarge;
            return false;
        }
        cost += bytes;
        return true;
    }

    bool open() { return ++depth_ <= MAX_DEPTH; }

    /// Whether the value that comes belongs to a member nobody reads, or lies inside one. It takes the flag of a
    /// member just skipped, so that the value after it is read again.
    bool skipsValue()
    {
        if (skipDepth_ > 0)
            return true;
        return std::exchange(skipsNext_, false);
    }
    bool skipInto()
    {
        ++skipDepth_;
        return skipped();
    }
    bool skipOutOf()
    {
        --skipDepth_;
        return skipped();
    }
    /// What is skipped is as long to read as what is kept, so it is given up as soon when nobody waits any more.
    bool skipped() { return isWanted(); }

    bool isWanted()
    {
        if (++values_ % CANCEL_CHECK == 0 && limits_.cancelled && *limits_.cancelled) {
            failure = Reading::Outcome::Cancelled;
            return false;
        }
        return true;
    }

    bool isShort(const string_t& text)
    {
        if (text.size() <= Record::MAX_TEXT_BYTES)
            return true;
        failure = Reading::Outcome::TooLarge;
        return false;
    }

    bool put(Record value)
    {
        if (!isWanted())
            return false;
        if (depth_ == 0) {
            result = std::move(value);
            return true;
        }
        Open& inner = open_[depth_ - 1];
        if (!inner.members.empty()) {
            inner.members.back().second = std::move(value);
            return true;
        }
        if (!makeRoom(inner.items))
            return false;
        inner.items.push_back(std::move(value));
        return true;
    }

    ReadLimits limits_;
    std::array<Open, MAX_DEPTH> open_;
    std::size_t depth_ = 0;
    /// How deep the reading is inside a member that is skipped; its depth has no bound, since nothing of it is kept.
    std::size_t skipDepth_ = 0;
    bool skipsNext_ = false;
    unsigned values_ = 0;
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

Reading Record::read(const QByteArray& json, ReadLimits limits)
{
    RecordBuilder builder(limits);
    if (!Json::sax_parse(json.begin(), json.end(), &builder))
        return {.outcome = builder.failure, .cost = builder.cost};
    return {.value = std::move(builder.result), .outcome = Reading::Outcome::Read, .cost = builder.cost};
}

std::optional<Record> Record::tryParse(const QByteArray& json)
{
    return read(json).value;
}

Record Record::parse(const QByteArray& json)
{
    if (auto record = tryParse(json))
        return *std::move(record);
    throw JsonError("The text is not JSON, or too large to read");
}

QByteArray Record::toJson() const
{
    return QByteArray::fromStdString(toDocument(*this).dump(-1, ' ', false, Json::error_handler_t::replace));
}
