#pragma once

#include "platform/storage/Record.h"

/// What a reader needs of an answer. An answer of any other shape is a failure of its request.
using Shape = bool (*)(const Record&);

namespace Shapes {

/// A list of objects under "results", with links that are texts or null.
bool page(const Record& answer);
/// An object with a numeric "id": a listing, a region.
bool identified(const Record& answer);
/// For an answer that nobody reads: an object, or no body at all. A network's log-in page is neither.
bool acknowledgement(const Record& answer);

/// Every member that some screen or store reads of the portal's answers, at whatever depth: the pages, listings and
/// their photos, regions, the user's records, saved searches and saved listings. Answers are read with these alone,
/// so that a member nobody reads costs nothing and fails nothing, whatever it holds.
const MemberNames& readMembers();
/// What the walk of the own listings reads: the pages' links and each listing's id.
const MemberNames& pageIds();

} // namespace Shapes
