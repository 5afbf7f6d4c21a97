#pragma once

#include <string>

namespace portal {

/// A salted PBKDF2 hash in the form "rounds$salt$hash".
std::string hashPassword(const std::string& password, int rounds);
bool passwordMatches(const std::string& password, const std::string& stored);

std::string randomToken();
/// What is stored of a token, so that the database file signs nobody in.
std::string tokenDigest(const std::string& token);

} // namespace portal
