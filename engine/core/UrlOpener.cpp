#include "engine/core/UrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

constexpr std::string_view kHttps = "https://";

bool IsHostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
}

}  // namespace

std::string UrlOpenProblem(std::string_view url) {
    if (url.size() > kMaxOpenedUrlLength) {
        return "it is " + std::to_string(url.size()) + " bytes long, more than " +
               std::to_string(kMaxOpenedUrlLength);
    }
    // Printable ASCII only: a space or line break would split the log line, and the handler's reading of
    // other bytes is its own.
    if (!std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < '\x7f'; }))
        return "it holds a space, a byte outside ASCII or a control character";
    const bool https = url.size() >= kHttps.size() &&
                       std::equal(kHttps.begin(), kHttps.end(), url.begin(), [](char a, char b) {
                           return a == std::tolower(static_cast<unsigned char>(b));
                       });
    if (!https) return "it is not an https address";
    const std::string_view rest = url.substr(kHttps.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // https://store.example@elsewhere.example/ opens elsewhere.example: a reader sees the first name.
    if (authority.find('@') != std::string_view::npos) return "it names a user before the host";
    const std::string_view host = authority.substr(0, authority.find(':'));
    if (host.empty()) return "it has no host";
    if (!std::all_of(host.begin(), host.end(), IsHostCharacter))
        return "its host is not a name of letters, digits, dots and hyphens";
    if (host.size() < authority.size()) {
        const std::string_view port = authority.substr(host.size() + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return "its port is not a number";
    }
    return {};
}

bool UrlOpener::Open(std::string_view url) {
    if (const std::string problem = UrlOpenProblem(url); !problem.empty()) {
        // Only the length and the start: the text came from outside and may be long or hold line breaks.
        std::string shown(url.substr(0, 80));
        std::replace_if(shown.begin(), shown.end(), [](char c) { return c < ' ' || c == '\x7f'; }, '?');
        Log::Warning("url opener: refused \"{}\"{} ({} bytes): {}", shown, url.size() > shown.size() ? "..." : "",
                     url.size(), problem);
        return false;
    }
    return OpenChecked(std::string(url));
}

bool RecordedUrlOpener::OpenChecked(const std::string& url) {
    Log::Info("url opener: {} (recorded, not opened)", url);
    opened_.push_back(url);
    return true;
}

}  // namespace engine
