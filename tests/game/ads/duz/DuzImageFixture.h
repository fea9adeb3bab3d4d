#pragma once
// A cross-promotion scene with a data directory for the image files and a feed of slot 1 whose adverts
// name pictures the fake web client serves: each test picks the feed's entries and the picture bytes.

#include "DuzFixture.h"
#include "engine/io/Paths.h"
#include "tests/engine/graphics/ImageEncode.h"
#include "tests/engine/io/TempDir.h"

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace game::testing {

inline std::string PngBytes(int width, int height) {
    const engine::test::Bytes bytes =
        engine::test::EncodePng(engine::test::PngLayout::Rgba8, engine::test::Pattern(width, height)).bytes;
    return std::string(bytes.begin(), bytes.end());
}

// An advert of the feed with its picture at https://cdn.test/uploads/adverts/<picture>?v=<time>.
struct PictureEntry {
    std::string slotId;
    long long updateTime = 100;
    std::string picture = slotId + ".png";

    std::string ImageUrl() const {
        return "https://cdn.test/uploads/adverts/" + picture + "?v=" + std::to_string(updateTime);
    }
    std::string Json() const {
        return R"({"slotid":")" + slotId + R"(","updatetime":)" + std::to_string(updateTime) +
               R"(,"active":true,"adurl":"https://store.test/store/apps/details?id=com.zandel.game)" + slotId +
               R"(","imgurl":")" + ImageUrl() + R"("})";
    }
};

// The feed answer and one picture answer per entry (bytes by picture name, PNG when not given).
inline std::map<std::string, engine::net::WebResponse> FeedWithPictures(
    const std::vector<PictureEntry>& entries, const std::map<std::string, engine::net::WebResponse>& pictures = {}) {
    std::map<std::string, engine::net::WebResponse> responses;
    std::string feed = R"({"slots":[)";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        feed += (i ? "," : "") + entries[i].Json();
        const auto given = pictures.find(entries[i].picture);
        responses[entries[i].ImageUrl()] = given != pictures.end() ? given->second : Body(PngBytes(16, 8));
    }
    responses[kFeed0] = Body(feed + "]}");
    return responses;
}

inline const std::vector<PictureEntry> kThreePictures = {{"1a"}, {"1b"}, {"1c"}};

// A run of the game on a data directory that outlives it, so a second run finds the first one's files.
class ImageScene {
  public:
    ImageScene(const std::filesystem::path& dataDir, DuzSceneOptions options) : duz(options) {
        duz.scene().services().Emplace<engine::Paths>(engine::Paths::UnderDataDir(dataDir));
        imageFolder = dataDir / "data" / DUZ_Manager::kImageFolder;
        counter = DUZ_Manager::OnDUZImageDownloaded.SubscribeScoped([this] { ++imagesAnnounced; });
    }

    // The feed (when there is one) and every image routine it started, with frames to spare.
    void Settle() {
        if (duz.web->online) duz.RunFeed();
        duz.Frames(120);
    }
    std::vector<std::string> ImageRequests() const {
        std::vector<std::string> out;
        for (const std::string& url : duz.web->requests) {
            if (url.find("/uploads/") != std::string::npos) out.push_back(url);
        }
        return out;
    }
    const AdData& Advert(char16_t letter) { return *duz.manager->GetAdDataByChar(0, 1, letter); }
    std::string File(const std::string& name) const {
        std::ifstream in(imageFolder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        std::error_code none;
        for (const auto& entry : std::filesystem::directory_iterator(imageFolder, none)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Cache() { return duz.prefs().GetString(DUZ_Manager::kCacheKey, ""); }

    DuzScene duz;
    std::filesystem::path imageFolder;
    int imagesAnnounced = 0;

  private:
    engine::Subscription counter;
};

}  // namespace game::testing
