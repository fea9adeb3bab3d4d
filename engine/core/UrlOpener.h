#pragma once
// Opening a URL in the system's handler (browser, store app), as a scene service. Headless runs and
// tests get RecordedUrlOpener, which only keeps what it was asked to open; the desktop swaps in the SDL
// opener (engine/platform/SdlUrlOpener.h). Every opener refuses what UrlOpenProblem finds wrong before
// the system sees it. Main thread.
//
//   if (auto* opener = scene.services().Get<engine::UrlOpener>()) opener->Open(url);

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Longer than any store page or advert link; a longer one is refused rather than handed on.
inline constexpr std::size_t kMaxOpenedUrlLength = 2048;

// Why url must not reach the system's URL handler, or "" when it may: only a plain https address is
// opened (the scheme in any case, a host of letters, digits, dots and hyphens with an optional port, no
// "user@" in front of the host, only printable ASCII, at most kMaxOpenedUrlLength bytes). Feeds and
// settings say what is opened, so another scheme (intent:, file:, javascript:) or a host that reads as
// another could send the player anywhere.
std::string UrlOpenProblem(std::string_view url);

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Hands url to the system; false (with the reason in the log) when UrlOpenProblem refuses it or the
    // system could not open it.
    bool Open(std::string_view url);

  private:
    // Only ever called with a URL that UrlOpenProblem accepted.
    virtual bool OpenChecked(const std::string& url) = 0;
};

// Opens nothing: keeps every URL it accepted, oldest first, for tests and scripts to read.
class RecordedUrlOpener final : public UrlOpener {
  public:
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    bool OpenChecked(const std::string& url) override;
    std::vector<std::string> opened_;
};

}  // namespace engine
