/*
 * Makes, reads and checks the stored form of the password. Hash draws a salt, derives the key and
 * joins the four parts with '$'; Parse splits that text and hands out an object only when each
 * part is within its bounds; Matches repeats the derivation with the parsed salt and count. Both
 * sides go through Derive, so changing it or the order of the parts would make existing entries
 * stop working. Malformed stored text comes back as nullopt, while a failing library call throws.
 */
#include "game/core/DeveloperPassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>

namespace game {
namespace {

constexpr std::size_t kSaltBytes = 16;
// Parse takes salts of 8 to 64 bytes although Hash writes 16, so the salt length can change
// without making older entries unreadable.
constexpr std::size_t kMinSaltBytes = 8;
constexpr std::size_t kMaxSaltBytes = 64;
constexpr std::size_t kHashBytes = 32;  // SHA-256

std::string ToHex(const std::vector<unsigned char>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        // The high half goes first, as FromHex expects: 0xa7 becomes "a7".
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0f]);
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two digits make a byte, so an odd length is refused; "2F" gives 2 * 16 + 15 = 47. Empty text
// gives an empty vector, not nullopt, which leaves Parse's size checks to turn it away.
std::optional<std::vector<unsigned char>> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> out(hex.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return out;
}

// Gives the same bytes for the same password, salt, count and length, which is what Matches relies
// on. The time it takes grows with iterations, and the caller waits for it.
std::vector<unsigned char> Derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations, std::size_t length) {
    std::vector<unsigned char> out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()),
                          out.data()) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return out;
}

// The '$'-separated parts of s.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> parts;
    // Empty parts are kept, so a missing or an extra '$' changes the number of parts and Parse
    // notices. The parts are views into s and must not outlive it.
    for (std::size_t start = 0;;) {
        const std::size_t end = s.find('$', start);
        parts.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::optional<DeveloperPassword> Refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::string DeveloperPassword::Hash(std::string_view password, int iterations) {
    // The same bounds as in Parse, so Hash cannot produce an entry that Parse would refuse.
    if (iterations < kMinIterations || iterations > kMaxIterations) {
        throw std::runtime_error("the iteration count must be between " + std::to_string(kMinIterations) +
                                 " and " + std::to_string(kMaxIterations));
    }
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("the system gave no random bytes for the salt");
    const std::vector<unsigned char> hash = Derive(password, salt, iterations, kHashBytes);
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + ToHex(salt) + "$" + ToHex(hash);
}

std::optional<DeveloperPassword> DeveloperPassword::Parse(std::string_view stored, std::string* why) {
    const std::vector<std::string_view> parts = Split(stored);
    if (parts.size() != 4)
        return Refuse(why, "expected " + std::string(kScheme) + "$<iterations>$<salt hex>$<hash hex>");
    if (parts[0] != kScheme) return Refuse(why, "the scheme is not " + std::string(kScheme));
    DeveloperPassword password;
    const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(),
                                              password.iterations_);
    // from_chars stops at the first character that does not fit, so without the end test "210000x"
    // would pass as 210000.
    if (error != std::errc() || end != parts[1].data() + parts[1].size() || parts[1].empty() ||
        password.iterations_ < kMinIterations || password.iterations_ > kMaxIterations) {
        return Refuse(why, "the iteration count is not a whole number from " + std::to_string(kMinIterations) +
                               " to " + std::to_string(kMaxIterations));
    }
    std::optional<std::vector<unsigned char>> salt = FromHex(parts[2]);
    if (!salt || salt->size() < kMinSaltBytes || salt->size() > kMaxSaltBytes) {
        return Refuse(why, "the salt is not " + std::to_string(kMinSaltBytes) + " to " +
                               std::to_string(kMaxSaltBytes) + " bytes of hex");
    }
    // The exact size matters: Matches compares hash_.size() bytes, and an empty hash would match
    // whatever is typed.
    std::optional<std::vector<unsigned char>> hash = FromHex(parts[3]);
    if (!hash || hash->size() != kHashBytes)
        return Refuse(why, "the hash is not " + std::to_string(kHashBytes) + " bytes of hex");
    password.salt_ = std::move(*salt);
    password.hash_ = std::move(*hash);
    return password;
}

bool DeveloperPassword::Matches(std::string_view typed) const {
    // Asking for hash_.size() bytes keeps both buffers as long as the comparison below reads.
    const std::vector<unsigned char> derived = Derive(typed, salt_, iterations_, hash_.size());
    return CRYPTO_memcmp(derived.data(), hash_.data(), hash_.size()) == 0;
}

}  // namespace game
