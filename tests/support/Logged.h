/*
 * Gathers Qt's log lines in one list for the whole process, behind one mutex. A new object empties
 * the list and takes over the message handler, and its end puts the former handler back, so
 * objects that overlap share their lines.
 */
#pragma once

#include <QStringList>

#include <mutex>

/// Keeps the lines logged, on any thread, while it lives.
class Logged {
public:
    Logged()
    {
        const std::lock_guard lock(mutex());
        lines().clear();
        // Qt takes a plain function pointer here, so the lambda can capture nothing and what it
        // writes to is static.
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) {
            const std::lock_guard held(mutex());
            lines() << line;
        });
    }
    ~Logged() { qInstallMessageHandler(previous_); }
    Logged(const Logged&) = delete;
    Logged& operator=(const Logged&) = delete;

    QStringList holding(const QString& text) const
    {
        const std::lock_guard lock(mutex());
        return lines().filter(text);
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex shared;
        return shared;
    }
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }

    QtMessageHandler previous_ = nullptr;
};
