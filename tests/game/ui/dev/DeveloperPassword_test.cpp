// The developer password as the settings keep it: what matches a stored hash, and which stored forms
// are refused (without quoting them).

#include "game/core/DeveloperPassword.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game {
namespace {

// Each test builds a real stored form with Hash, reads it back through Parse, and then either asks
// Matches about typed text or damages the form and expects Parse to refuse it. A stored form has
// four parts joined by dollar signs: scheme, iteration count, salt and hash. The tests share only
// this count, the lowest one Hash accepts, which keeps the repeated derivations short.
constexpr int kFast = DeveloperPassword::kMinIterations;

TEST(DeveloperPassword, OnlyTheExactPasswordMatchesItsHash) {
    const std::string stored = DeveloperPassword::Hash("k3y9pass", kFast);
    const auto password = DeveloperPassword::Parse(stored);
    ASSERT_TRUE(password);
    struct Case {
        const char* typed;
        bool matches;
    };
    // The near misses differ by one character: changed, in the other case, missing or added. The
    // trailing newline must fail too, so typed text is compared as it stands, without trimming.
    for (const Case& c : {Case{"k3y9pass", true}, Case{"password", false}, Case{"", false},
                          Case{"k3y9pasa", false}, Case{"K3y9pass", false}, Case{"k3y9pas", false},
                          Case{"k3y9pass1", false}, Case{"k3y9pass\n", false}}) {
        EXPECT_EQ(password->Matches(c.typed), c.matches) << "typed \"" << c.typed << "\"";
    }
}

TEST(DeveloperPassword, EachHashHasItsOwnSaltAndKeepsItsIterations) {
    const std::string first = DeveloperPassword::Hash("k3y9pass", kFast);
    // One iteration more must show up as 1001 in the prefix, so the count is written from the
    // argument and Parse has to use the stored one.
    const std::string second = DeveloperPassword::Hash("k3y9pass", kFast + 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind("pbkdf2-sha256$1000$", 0), 0u) << first;
    EXPECT_EQ(second.rfind("pbkdf2-sha256$1001$", 0), 0u) << second;
    for (const std::string& stored : {first, second}) {
        const auto password = DeveloperPassword::Parse(stored);
        ASSERT_TRUE(password) << stored;
        EXPECT_TRUE(password->Matches("k3y9pass"));
    }
    // Both limits are inclusive: kFast itself works above, while 999 and one more than the maximum
    // throw.
    EXPECT_THROW(DeveloperPassword::Hash("k3y9pass", kFast - 1), std::runtime_error);
    EXPECT_THROW(DeveloperPassword::Hash("k3y9pass", DeveloperPassword::kMaxIterations + 1), std::runtime_error);
}

TEST(DeveloperPassword, MalformedStoredFormsAreRefusedWithoutQuotingThem) {
    const std::string good = DeveloperPassword::Hash("k3y9pass", kFast);
    // The inner find gives the first dollar sign and the outer one the second; the salt starts
    // right after it. With "pbkdf2-sha256" (13 characters) and "1000", the signs are at 13 and 18,
    // so the salt starts at 19.
    const std::size_t saltAt = good.find('$', good.find('$') + 1) + 1;
    const std::size_t hashAt = good.rfind('$') + 1;
    const std::string salt = good.substr(saltAt, hashAt - 1 - saltAt);
    const std::string hash = good.substr(hashAt);
    const std::string head = "pbkdf2-sha256$1000$";
    struct Case {
        std::string stored;
        const char* why;
    };
    // Apart from the first two rows, which have the wrong number of parts, each row breaks one
    // part and keeps the others well formed, so the reason has to name that part.
    const Case cases[] = {
        {"k3y9pass", "expected"},
        {good + "$00", "expected"},
        {"pbkdf2-sha1$1000$" + salt + "$" + hash, "scheme"},
        {"pbkdf2-sha256$$" + salt + "$" + hash, "iteration"},
        {"pbkdf2-sha256$1e3$" + salt + "$" + hash, "iteration"},
        {"pbkdf2-sha256$-1000$" + salt + "$" + hash, "iteration"},
        {"pbkdf2-sha256$999$" + salt + "$" + hash, "iteration"},
        {"pbkdf2-sha256$5000001$" + salt + "$" + hash, "iteration"},
        {"pbkdf2-sha256$99999999999$" + salt + "$" + hash, "iteration"},
        {head + salt.substr(1) + "$" + hash, "salt"},
        {head + "0011223344556g77$" + hash, "salt"},
        {head + "00112233445566$" + hash, "salt"},
        {head + salt + "$" + hash.substr(0, hash.size() - 2), "hash"},
        {head + salt + "$" + hash + "00", "hash"},
        {head + salt + "$", "hash"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(DeveloperPassword::Parse(c.stored, &why)) << c.stored;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.stored << ": " << why;
        EXPECT_EQ(why.find(salt), std::string::npos) << why;
        // Looking for only the first 16 characters also catches a reason that quotes a shortened
        // hash, as the row without the last two characters could produce.
        EXPECT_EQ(why.find(hash.substr(0, 16)), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace game
