#pragma once

#include "FrameMeter.h"
#include "portal/Server.h"

#include <optional>

/// The application on a portal with a few listings, whose results a finger strokes through.
class ListingsApp : public FrameMeter {
public:
    static constexpr int LISTINGS = 20;

    /// On a portal of its own: `prepare` readies it, its photos or its faults, before the application starts.
    explicit ListingsApp(const std::function<void(portal::Server&)>& prepare);
    /// On the portal at that address, which has `LISTINGS` listings.
    explicit ListingsApp(const QString& address);

    /// Shows every listing as a card.
    void openResults();
    /// One stroke of a finger up the list; `measure` gets each move, to do as a frame of its own.
    void strokeUp(const std::function<void(const Action& move)>& measure);
    bool isAtEnd();
    /// At the end, with every photo come.
    bool isAtRest() { return isAtEnd() && !isWorking(); }
    /// Throws when the list has not come to its end after more strokes than any list of these listings needs.
    void countStroke(int stroke) const;

private:
    void start(const QString& address);

    std::optional<portal::Server> server_;
};
