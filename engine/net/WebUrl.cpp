/*
 * Checks and shortens URLs by plain text search, without parsing them in full.
 */
#include "engine/net/WebUrl.h"

#include <algorithm>
#include <cctype>

namespace engine::net {
namespace {

constexpr std::string_view kHttps = "https://";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool IsHttpsUrl(std::string_view url) {
    if (!StartsWithNoCase(url, kHttps)) return false;
    const std::string_view rest = url.substr(kHttps.size());
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

std::string UrlForLog(std::string_view url) {
    // An absent mark gives npos, the largest size, so min picks the earlier mark or keeps the
    // whole text.
    url = url.substr(0, std::min(url.find('?'), url.find('#')));
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::string(url);
    const std::size_t hostStart = scheme + 3;
    const std::size_t pathStart = std::min(url.find('/', hostStart), url.size());
    const std::size_t at = url.substr(0, pathStart).rfind('@');
    std::string shown(url.substr(0, hostStart));
    shown += url.substr(at == std::string_view::npos || at < hostStart ? hostStart : at + 1);
    return shown;
}

}  // namespace engine::net
