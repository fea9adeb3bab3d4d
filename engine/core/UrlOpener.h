#pragma once
// Opening a URL in the system's handler (browser, store app), as a scene service. Headless runs and
// tests get RecordedUrlOpener, which only keeps what it was asked to open; the desktop swaps in the SDL
// opener (engine/platform/SdlUrlOpener.h). Main thread.
//
//   if (auto* opener = scene.services().Get<engine::UrlOpener>()) opener->Open(url);

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Hands url to the system; false (with the reason in the log) when it could not be opened.
    virtual bool Open(std::string_view url) = 0;
};

// Opens nothing: keeps every URL, oldest first, for tests and scripts to read.
class RecordedUrlOpener final : public UrlOpener {
  public:
    bool Open(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace engine
