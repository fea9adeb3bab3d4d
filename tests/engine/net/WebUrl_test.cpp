#include "engine/net/WebUrl.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

TEST(WebUrlTest, OnlyHttpsWithAHostIsSecure) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/feed.json", true},
        {"HTTPS://example.com", true},
        {"https://127.0.0.1:8443/x", true},
        {"http://example.com/feed.json", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.com", false},
        {"example.com/https://", false},
        {"", false},
    };
    for (const auto& [url, secure] : cases) EXPECT_EQ(IsHttpsUrl(url), secure) << url;
}

TEST(WebUrlTest, LogFormDropsCredentialsQueryAndFragment) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.com/a/b.png", "https://example.com/a/b.png"},
        {"https://example.com/feed?key=secret&v=2", "https://example.com/feed"},
        {"https://user:pass@example.com:8443/x#top", "https://example.com:8443/x"},
        {"https://example.com?token=1", "https://example.com"},
        {"https://example.com/path@with-at", "https://example.com/path@with-at"},
        {"not a url?q", "not a url"},
    };
    for (const auto& [url, shown] : cases) EXPECT_EQ(UrlForLog(url), shown) << url;
}

}  // namespace
}  // namespace engine::net
