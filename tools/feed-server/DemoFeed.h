#pragma once
// The demo content: the maker's other games (invented), the feed documents the game downloads
// (/ad/1.json for phones and tablets, /ad/6.json for TV, /ad/9.json for the other mobile platform), and
// each advert's picture (icons for slot 1, banners for slot 2).

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace feedserver {

struct DemoAdvert {
    std::string slotid;       // "1a", "2b", ...
    std::string packageName;  // com.zandel.* or com.zovoruradozu.*
    std::string title;
    bool active = true;
    std::int64_t updatetime = 0;
    std::string fileName() const;  // slotid + ".png" (slot 1) or ".jpg" (slot 2)
};

class DemoFeed {
  public:
    // Draws every picture (a fraction of a second).
    DemoFeed();

    // The feed at path ("/ad/1.json"), with image and store URLs on host ("127.0.0.1:8443"); none for
    // another path.
    std::optional<std::string> Document(const std::string& path, const std::string& host) const;
    // The picture named fileName ("1a.png"); none when no advert has it.
    std::optional<std::string> Image(const std::string& fileName) const;
    // The advert's title for the store page; none for an unknown package.
    std::optional<std::string> Title(const std::string& packageName) const;
    // Makes the advert newer on the server (its updatetime and picture version), as a new upload would.
    // False for an unknown slot id.
    bool Touch(const std::string& slotid);

    std::vector<DemoAdvert> adverts() const;

  private:
    mutable std::mutex mutex_;  // Touch comes from a control request while others read
    std::vector<DemoAdvert> adverts_;
    std::map<std::string, std::string> images_;  // by file name; written only by the constructor
};

}  // namespace feedserver
