#pragma once

#include "platform/storage/Record.h"

/// The shapes that the readers of the signed-in store expect. A member of another type reads as absent, and so does
/// an item of another type in a list, so that a damaged store can put nothing false on a screen or into a request.
/// Members that no reader names are kept as they are.
namespace UserShapes {

/// A token goes into a header line: a text, not empty, with nothing in it that would end the line.
bool isToken(const Record& token);

/// Each returns the signed-out default for a value of another type.
Record userInformation(const Record& stored);
Record savedSearches(const Record& stored);
Record savedProperties(const Record& stored);
Record ownedProperties(const Record& stored);
int usertype(const Record& stored);

} // namespace UserShapes
