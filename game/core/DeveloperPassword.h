#pragma once
// The developer prompt's password as the settings keep it: never the password itself, only a salted
// PBKDF2-SHA256 hash, "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". Maintainers make one with
// `checkpoint-drive --hash-password`; an entry is checked against it in constant time.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DeveloperPassword {
  public:
    // The setting that holds the stored form; empty (the shipped default) means no password.
    static constexpr std::string_view kSettingKey = "developer.password_hash";
    static constexpr std::string_view kScheme = "pbkdf2-sha256";
    static constexpr int kDefaultIterations = 210000;
    // Bounds of a stored count: fewer is too cheap to guess against, more would stall the frame that
    // checks an entry.
    static constexpr int kMinIterations = 1000;
    static constexpr int kMaxIterations = 5000000;

    // The stored form of password with a fresh random salt. Throws std::runtime_error when the system
    // has no randomness to give or iterations is outside the bounds.
    static std::string Hash(std::string_view password, int iterations = kDefaultIterations);

    // Reads a stored form; nullopt when it is malformed, with why (never quoting the value) in *why.
    static std::optional<DeveloperPassword> Parse(std::string_view stored, std::string* why = nullptr);

    // Whether typed is the password: hashed with the stored salt and compared in constant time.
    bool Matches(std::string_view typed) const;

  private:
    DeveloperPassword() = default;

    int iterations_ = 0;
    std::vector<unsigned char> salt_;
    std::vector<unsigned char> hash_;
};

}  // namespace game
