#pragma once
// What the web client checks and shows of a URL: whether it is https, and a form safe for logs (no
// user name, query or fragment, which may carry tokens).

#include <string>
#include <string_view>

namespace engine::net {

// True for "https://host..." (the scheme in any case) with a non-empty host.
bool IsHttpsUrl(std::string_view url);
// scheme://host[:port]/path, without "user:password@", "?query" or "#fragment".
std::string UrlForLog(std::string_view url);

}  // namespace engine::net
