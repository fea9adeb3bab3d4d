// The opener lets only plain https addresses reach the system, whatever its caller checked.
#include "engine/core/UrlOpener.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Each address goes through both Open and UrlOpenProblem, which must agree on whether it is
// allowed.
TEST(UrlOpener, HandsOnlyPlainHttpsAddressesToTheSystem) {
    const std::string longest = "https://store.test/" + std::string(kMaxOpenedUrlLength - 19, 'a');
    const struct {
        std::string url;
        const char* refusal;  // found in the reason; null: opened
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.zandel.game&hl=en", nullptr},
        {"HTTPS://Store.Test:8443/app#top", nullptr},
        {longest, nullptr},
        {longest + "a", "more than 2048"},
        {"http://store.test/app", "not an https address"},
        {"intent://details?id=x#Intent;scheme=market;end", "not an https address"},
        {" https://store.test/", "a space"},
        {"https://store.test/a b", "a space"},
        {"https://store.test/\r\nforged", "a control character"},
        {"https://store.t\xc3\xa9st/", "outside ASCII"},
        {"https://", "no host"},
        {"https://?q=1", "no host"},
        {"https://:443/", "no host"},
        {"https://store.test@elsewhere.test/", "user before the host"},
        {"https://user:pw@store.test/", "user before the host"},
        {"https://store_test/", "host is not a name"},
        {"https://[::1]/", "host is not a name"},
        {"https://store.test:/", "port is not a number"},
        {"https://store.test:44x3/", "port is not a number"},
    };
    RecordedUrlOpener opener;
    std::vector<std::string> opened;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Take also empties the log, so lines left by an earlier case cannot be counted for this
        // one.
        Log::Memory().Take();
        EXPECT_EQ(opener.Open(c.url), c.refusal == nullptr);
        EXPECT_EQ(UrlOpenProblem(c.url).empty(), c.refusal == nullptr);
        if (c.refusal) {
            const auto lines = Log::Memory().Take();
            // ASSERT, because lines[0] is read next and would not exist in an empty list. One
            // refusal may log one line only, and the UrlOpenProblem call above must add none.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, LogLevel::Warning);
            EXPECT_NE(lines[0].text.find(c.refusal), std::string::npos) << lines[0].text;
            EXPECT_EQ(lines[0].text.find_first_of("\r\n"), std::string::npos) << "the address split the log line";
            // The case one past the limit is 2049 characters long, so the log cannot hold it
            // whole.
            EXPECT_LT(lines[0].text.size(), 300u) << "a long address is shortened in the log";
        } else {
            opened.push_back(c.url);
        }
    }
    // Comparing the whole lists shows that refused addresses were not recorded and that allowed
    // ones arrived in order and unchanged, capitals included.
    EXPECT_EQ(opener.opened(), opened);
}

}  // namespace
}  // namespace engine
