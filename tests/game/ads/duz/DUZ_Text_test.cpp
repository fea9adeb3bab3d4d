// The feed's text rules: slot ids, the package name and image extension taken from URLs (the same
// results as the look-behind expressions the feed's format is written in), https, cache file names.
#include "game/ads/DUZ_Text.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(DuzText, SlotIdsGiveANumberAndOneLetter) {
    struct Case {
        const char* slotId;
        std::optional<int> number;
        std::optional<char16_t> letter;
    };
    const Case cases[] = {
        {"12b", 12, u'b'},       {"1", 1, std::nullopt},       {"1ab", 1, std::nullopt},
        {"a", std::nullopt, u'a'}, {"b1x2", 12, std::nullopt}, {"1B", 1, std::nullopt},
        {"c07", 7, u'c'},        {"99999999999a", std::nullopt, u'a'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseSlotInt(c.slotId), c.number) << c.slotId;
        EXPECT_EQ(ParseSlotChar(c.slotId), c.letter) << c.slotId;
    }
}

TEST(DuzText, PackageNameIsTheTextAfterTheFirstIdUpToAnAmpersandOrQuery) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://play.example/store/apps/details?id=com.example.game&hl=en", "com.example.game"},
        {"https://play.example/store/apps/details?id=com.example.game", "com.example.game"},
        {"https://x/?id=a.b?c=d", "a.b"},
        {"https://x/?pid=one&id=two", "one"},  // the first "id=", even inside another key
        {"https://x/?id=&hl=en", ""},
        {"https://x/details?name=com.example", ""},
        {"id=line\nnext", "line"},
    };
    for (const auto& [url, package] : cases) EXPECT_EQ(PackageNameFromUrl(url), package) << url;
}

TEST(DuzText, ImageExtensionComesFromTheAdvertsFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://cdn.example/uploads/adverts/x7.png?v=2", ".png"},
        {"https://cdn.example/uploads/adverts/x7.png", ".png"},
        {"https://cdn.example/uploads/adverts/banner.jpeg", ".jpeg"},
        {"https://cdn.example/uploads/adverts/sub/a.b.jpg", ".b."},  // the first dot after the folder
        {"https://cdn.example/uploads/adverts/x.png\"", ".png"},     // a quote cannot end it
        {"https://cdn.example/uploads/adverts/x.?", ""},             // nothing may end at the dot
        {"https://cdn.example/uploads/adverts/x.", ""},
        {"https://cdn.example/images/x7.png", ""},                    // not under the folder
        {"https://cdn.example/x.png/uploads/adverts/y.gif", ".gif"},  // dots before the folder do not count
        {"https://cdn.example/uploads/adverts/x\n.png", ""},          // the folder must be on the dot's line
        {"https://cdn.example/uploads/adverts/a.7z", ".7"},
    };
    for (const auto& [url, extension] : cases) EXPECT_EQ(ImageExtensionFromUrl(url), extension) << url;
}

TEST(DuzText, EveryPlainHttpBecomesHttps) {
    EXPECT_EQ(ConvertToSecureProtocol("http://a.example/r?u=http://b.example/x"),
              "https://a.example/r?u=https://b.example/x");
    EXPECT_EQ(ConvertToSecureProtocol("https://a.example/"), "https://a.example/");
    EXPECT_EQ(ConvertToSecureProtocol(""), "");
}

TEST(DuzText, ACacheFileNameIsOnePlainName) {
    const std::string longName(kMaxCacheFileNameLength + 1, 'a');
    const std::pair<std::string, bool> cases[] = {
        {"1a.png", true},           {"12b.jpeg", true},   {std::string(kMaxCacheFileNameLength, 'a'), true},
        {"", false},                {longName, false},    {"../1a.png", false},
        {"1a..png", false},         {"..", false},        {".", false},
        {"a/b.png", false},         {"a\\b.png", false},  {std::string("1a\0.png", 7), false},
        {"1a\n.png", false},        {"1a\x7f.png", false},
    };
    for (const auto& [name, plain] : cases) EXPECT_EQ(CacheFileNameProblem(name).empty(), plain) << name;
    EXPECT_EQ(CacheFileNameProblem("a/b"), "the name contains a path separator");
}

}  // namespace
}  // namespace game
