#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct JsonError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The most that the records read from one text may take: twice what the largest answers in use need, the map's list
/// of ten thousand listings with descriptions of a thousand letters and ten photos each.
inline constexpr std::size_t MAX_RECORD_BYTES = 176 << 20;

struct Reading;

/// The names of the members that a reader of some text needs, at any depth of it.
using MemberNames = std::set<std::string, std::less<>>;

/// What reading a text may take.
struct ReadLimits {
    std::size_t budget = MAX_RECORD_BYTES;
    /// Set from another thread, it stops the reading soon after.
    const std::atomic_bool* cancelled = nullptr;
    /// Where given, every member of another name is skipped with all it holds, whatever its size or depth: it is
    /// neither kept nor counted against any limit. It must outlast the reading.
    const MemberNames* kept = nullptr;
};

/// A JSON value. Objects and lists have an identity: a copy of a `Record` names the same object, and a change
/// through one is seen through all. Reading never fails: what is absent or of another type reads as empty.
class Record {
public:
    using Items = std::vector<Record>;
    using Members = std::vector<std::pair<std::string, Record>>;

    Record() = default;
    Record(bool value) : value_(value) {}
    Record(int value) : value_(qint64{value}) {}
    Record(qint64 value) : value_(value) {}
    Record(double value) : value_(value) {}
    Record(QString value) : value_(std::move(value)) {}
    Record(const char* value) : value_(QString::fromUtf8(value)) {}

    static Record object(Members members = {});
    static Record list(Items items = {});
    /// As `list`, for a long list read from a text. Its memory is released on a thread of its own, so that dropping a
    /// large answer costs the main thread next to nothing.
    static Record listReleasedAside(Items items);
    /// Whether the memory of dropped records is still being released.
    static bool isReleasing();

    /// The most that a text's records may take for each of its bytes, whatever their shape: a list of one-digit
    /// numbers or of empty objects.
    static constexpr std::size_t MAX_COST_PER_BYTE = 48;
    /// And what a text may take beyond that, however short: the allocator's least block at every depth.
    static constexpr std::size_t MAX_FIXED_COST = 64 << 10;

    /// The most keys that an object read may hold. A key is looked for along its object, and an object is copied
    /// whole where it changes, so that the number must not be a text's to choose: no answer in use comes near it.
    static constexpr std::size_t MAX_MEMBERS = 1000;

    /// The longest text or key kept from a text, in bytes of UTF-8: five times a description of a hundred thousand
    /// Cyrillic letters. Every screen that shows a text copies it on the main thread, so that its length must not be
    /// a text's to choose either.
    static constexpr std::size_t MAX_TEXT_BYTES = 1 << 20;

    /// Stops, and keeps nothing, once the records kept would take more than the budget, an object kept more keys than
    /// `MAX_MEMBERS`, or a text or key kept more bytes than `MAX_TEXT_BYTES`.
    static Reading read(const QByteArray& json, ReadLimits limits = {});
    /// Throws `JsonError` for a text that is not JSON or whose records would take more than `MAX_RECORD_BYTES`.
    static Record parse(const QByteArray& json);
    /// Empty for a text that is not JSON or whose records would take more than `MAX_RECORD_BYTES`.
    static std::optional<Record> tryParse(const QByteArray& json);
    /// Compact UTF-8, with the members in their order.
    QByteArray toJson() const;

    bool isNull() const { return holds<std::monostate>(); }
    bool isBoolean() const { return holds<bool>(); }
    bool isInteger() const { return holds<qint64>(); }
    bool isNumber() const { return isInteger() || holds<double>(); }
    bool isText() const { return holds<QString>(); }
    bool isList() const { return holds<std::shared_ptr<Items>>(); }
    bool isObject() const { return holds<std::shared_ptr<Members>>(); }
    /// False for null, false, 0 and the empty text.
    bool isTruthy() const;

    /// A text as it is, a number in its shortest decimal form, a boolean as its word.
    QString text() const;
    /// A number, or a text that spells one.
    double number() const;
    qint64 integer() const;

    const Members& members() const;
    bool has(std::string_view key) const;
    Record operator[](std::string_view key) const;
    void set(std::string_view key, Record value);
    /// Takes the member out, if there is one.
    void remove(std::string_view key);

    const Items& items() const;
    int size() const { return static_cast<int>(items().size()); }
    Record at(int index) const;
    /// The items of a list, to be changed in place. Throws `JsonError` for anything else.
    Items& editItems();
    void append(Record item) { editItems().push_back(std::move(item)); }
    // Iterating the record itself keeps a temporary such as page["results"] alive for the whole loop.
    auto begin() const { return items().begin(); }
    auto end() const { return items().end(); }

    /// Grows with every change to an object or a list made on the calling thread, so that work spread over several
    /// turns of that thread can tell whether what it reads has changed meanwhile.
    static quint64 changeCount() { return changes_; }

    /// The very same object or list, as opposed to one of equal content.
    bool isSameAs(const Record& other) const { return value_ == other.value_; }

private:
    template <class T>
    bool holds() const
    {
        return std::holds_alternative<T>(value_);
    }

    static thread_local inline quint64 changes_ = 0;

    std::variant<std::monostate, bool, qint64, double, QString, std::shared_ptr<Items>, std::shared_ptr<Members>>
        value_;
};

/// What reading a text gave, and what its records took.
struct Reading {
    enum class Outcome { Read, NotJson, TooLarge, Cancelled };

    /// Empty unless the outcome is `Read`.
    std::optional<Record> value;
    Outcome outcome = Outcome::NotJson;
    /// The memory of the records, counted as they were built; for a failed reading, up to where it stopped.
    std::size_t cost = 0;
};
