/*
 * Hashes passwords with PBKDF2 and SHA-256, checks them, and makes random tokens and their
 * digests. hashPassword() takes a fresh random token as salt; passwordMatches() repeats the work
 * with the salt and rounds found in the stored text, so changing the rounds for new passwords
 * leaves older hashes usable.
 */
#include "data/Secrets.h"

#include "http/Forms.h"

#include <QByteArray>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace portal {
namespace {

using Bytes = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

std::string hex(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes)).toHex().toStdString();
}

const unsigned char* bytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string hashWithSalt(const std::string& password, std::string_view salt, int rounds)
{
    // The salt is fed in as the characters that are stored, so a check needs no decoding.
    Bytes hash{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), bytesOf(salt),
                          static_cast<int>(salt.size()), rounds, EVP_sha256(), hash.size(), hash.data()) != 1)
        throw std::runtime_error("cannot hash a password");
    return std::to_string(rounds) + '$' + std::string(salt) + '$' + hex(hash);
}

} // namespace

std::string hashPassword(const std::string& password, int rounds)
{
    return hashWithSalt(password, randomToken(), rounds);
}

bool passwordMatches(const std::string& password, const std::string& stored)
{
    const auto fields = split(stored, "$");
    if (fields.size() != 3)
        return false;
    // stoi() stops at the first '$', so the whole text can be passed.
    const std::string tried = hashWithSalt(password, fields[1], std::stoi(stored));
    // CRYPTO_memcmp() reads equal lengths from both sides, hence the size test first; its time
    // does not reveal where they differ.
    return tried.size() == stored.size() && CRYPTO_memcmp(tried.data(), stored.data(), tried.size()) == 0;
}

std::string randomToken()
{
    Bytes bytes{};
    if (RAND_bytes(bytes.data(), bytes.size()) != 1)
        throw std::runtime_error("no source of randomness");
    return hex(bytes);
}

std::string tokenDigest(const std::string& token)
{
    Bytes digest{};
    SHA256(bytesOf(token), token.size(), digest.data());
    return hex(digest);
}

} // namespace portal
