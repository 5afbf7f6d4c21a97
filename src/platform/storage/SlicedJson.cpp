#include "platform/storage/SlicedJson.h"

#include <QUtf8StringView>

#include <charconv>

namespace {

constexpr qsizetype PIECE_BYTES = 1 << 20;
/// What is escaped in one go: a few tens of microseconds.
constexpr qsizetype TEXT_SLICE = 16 << 10;
/// Steps between two looks at the clock; each is bounded by `TEXT_SLICE`.
constexpr int STEPS_PER_LOOK = 32;
constexpr int MAX_DOUBLINGS = 20;

/// As the JSON library escapes valid UTF-8: only the quote, the backslash and control characters.
void escape(QByteArrayView utf8, QByteArray& out)
{
    static constexpr char HEX[] = "0123456789abcdef";
    qsizetype plain = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(utf8.sliced(plain, i - plain));
        plain = i + 1;
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            out.append("\\u00").append(HEX[c >> 4]).append(HEX[c & 0xf]);
        }
    }
    out.append(utf8.sliced(plain));
}

} // namespace

SlicedJson::SlicedJson(Record root) : root_(std::move(root))
{
    restart();
}

void SlicedJson::restart()
{
    seenChanges_ = Record::changeCount();
    ++restarts_;
    started_ = false;
    open_.clear();
    longText_.reset();
    afterKey_.reset();
    pieces_.clear();
}

bool SlicedJson::resume(std::chrono::nanoseconds budget)
{
    using Clock = std::chrono::steady_clock;
    if (Record::changeCount() != seenChanges_)
        restart();
    const auto deadline = Clock::now() + budget * (1LL << std::min(restarts_, MAX_DOUBLINGS));
    for (int steps = 1;; ++steps) {
        if (!step())
            return true;
        if (steps % STEPS_PER_LOOK == 0 && Clock::now() >= deadline)
            return false;
    }
}

bool SlicedJson::step()
{
    if (longText_) {
        const QString& whole = longText_->text;
        qsizetype length = std::min(TEXT_SLICE, whole.size() - longText_->offset);
        // A pair of surrogates is encoded together.
        if (longText_->offset + length < whole.size() && whole[longText_->offset + length - 1].isHighSurrogate())
            --length;
        escape(whole.sliced(longText_->offset, length).toUtf8(), out());
        longText_->offset += length;
        if (longText_->offset == whole.size()) {
            out().append('"');
            longText_.reset();
            if (auto key = std::exchange(afterKey_, std::nullopt))
                member(*key);
        }
        return true;
    }
    if (!started_) {
        started_ = true;
        value(root_);
        return true;
    }
    if (open_.empty())
        return false;
    Open& top = open_.back();
    const bool isObject = top.container.isObject();
    const std::size_t size = isObject ? top.container.members().size() : top.container.items().size();
    if (top.next >= size) {
        out().append(isObject ? '}' : ']');
        open_.pop_back();
        return true;
    }
    if (top.next > 0)
        out().append(',');
    const std::size_t index = top.next++;
    if (!isObject) {
        value(top.container.items()[index]);
        return true;
    }
    // The member is copied first: writing it may add to the stack, which moves `top`.
    const auto [name, content] = top.container.members()[index];
    key(name);
    if (longText_)
        afterKey_ = content;
    else
        member(content);
    return true;
}

void SlicedJson::value(const Record& record)
{
    if (record.isObject() || record.isList()) {
        out().append(record.isObject() ? '{' : '[');
        open_.push_back({record});
    } else if (record.isText()) {
        text(record.text());
    } else if (record.isInteger()) {
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.begin(), digits.end(), record.integer()).ptr;
        out().append(digits.data(), end - digits.data());
    } else if (record.isNumber()) {
        // Rare in a store, and the library's shortest form is the one to keep.
        out().append(record.toJson());
    } else if (record.isBoolean()) {
        out().append(record.isTruthy() ? "true" : "false");
    } else {
        out().append("null");
    }
}

void SlicedJson::text(const QString& text)
{
    out().append('"');
    if (text.size() > TEXT_SLICE) {
        longText_ = LongText{text};
        return;
    }
    escape(text.toUtf8(), out());
    out().append('"');
}

void SlicedJson::key(const std::string& key)
{
    const QByteArrayView bytes(key.data(), static_cast<qsizetype>(key.size()));
    if (bytes.size() > TEXT_SLICE || !bytes.isValidUtf8()) {
        // Invalid bytes become replacement characters, as the library writes them.
        text(QString::fromUtf8(bytes));
    } else {
        out().append('"');
        escape(bytes, out());
        out().append('"');
    }
}

void SlicedJson::member(const Record& content)
{
    out().append(':');
    value(content);
}

QByteArray& SlicedJson::out()
{
    if (pieces_.empty() || pieces_.back().size() >= PIECE_BYTES) {
        pieces_.emplace_back();
        // A short text grows in a piece of its own size; a long one is never moved as a whole.
        if (pieces_.size() > 1)
            pieces_.back().reserve(PIECE_BYTES + TEXT_SLICE * 6);
    }
    return pieces_.back();
}
