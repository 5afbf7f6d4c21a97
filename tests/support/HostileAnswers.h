#pragma once

#include "portal/Server.h"

/// An answer by which a portal, or a network before it, could wear the client down.
struct HostileAnswer {
    const char* what;
    portal::Fault fault;
};

/// `page` is a sound answer, which each of these spoils by its size alone: over the cap with its length announced,
/// over it unannounced, and small but unpacking into more than the cap.
std::vector<HostileAnswer> oversizedAnswers(const std::string& page);
/// Those, and answers that are no sound JSON: nested deeper than any answer is, and cut short.
std::vector<HostileAnswer> hostileAnswers(const std::string& page);
