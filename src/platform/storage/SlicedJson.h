#pragma once

#include "platform/storage/Record.h"

#include <chrono>

/// Writes a record as the text of `Record::toJson`, a slice at a time, so that a long one never holds its thread for
/// long. It runs on the thread that changes the record, and starts again from the top whenever a record has been
/// changed on that thread between two slices: the text it gives is that of one moment.
class SlicedJson {
public:
    using Pieces = std::vector<QByteArray>;

    explicit SlicedJson(Record root);

    /// Goes on for about that long, or until the text is whole; true once it is. Each start from the top doubles
    /// the time that a slice may take, so that changes that never stop cannot keep the text from being finished.
    bool resume(std::chrono::nanoseconds budget);
    /// The whole text, in pieces of about a megabyte.
    Pieces take() { return std::move(pieces_); }

private:
    /// An object or list being written: it is held, so that it outlives a change to the record above it.
    struct Open {
        Record container;
        std::size_t next = 0;
    };
    /// A long text being escaped piece by piece.
    struct LongText {
        QString text;
        qsizetype offset = 0;
    };

    void restart();
    /// One bounded step; false once the text is whole.
    bool step();
    void value(const Record& record);
    void text(const QString& text);
    /// A long key is escaped in the steps that follow, and its member waits for it.
    void key(const std::string& key);
    void member(const Record& content);
    QByteArray& out();

    Record root_;
    quint64 seenChanges_ = 0;
    int restarts_ = -1;
    bool started_ = false;
    std::vector<Open> open_;
    std::optional<LongText> longText_;
    std::optional<Record> afterKey_;
    Pieces pieces_;
};
