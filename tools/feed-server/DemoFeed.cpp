#include "tools/feed-server/DemoFeed.h"

#include "tools/feed-server/Art.h"

#include <nlohmann/json.hpp>

namespace feedserver {
namespace {

struct Game {
    const char* slotid;
    const char* package;
    const char* title;
    ArtStyle art;
    bool active;
};

// Slot 1: the icons of the back screen (offset 0 and the three after it); slot 2: the garage's banner. The
// list holds the cases a rotation meets: this game itself (1c), an advert switched off (1f), the same game in
// two slots (1a and 2b) and both of the maker's package prefixes.
const Game kGames[] = {
    {"1a", "com.zandel.glimmerfengolf", "Glimmerfen Golf", {"GG", {34, 139, 96}, {16, 62, 120}, Emblem::Circle}, true},
    {"1b", "com.zovoruradozu.ruvorails", "Ruvo Rails", {"RR", {230, 92, 40}, {120, 30, 90}, Emblem::Stripes}, true},
    {"1c", "com.zandel.checkpointdrive", "Checkpoint Drive", {"CD", {255, 159, 28}, {200, 70, 20}, Emblem::Diamond},
     true},
    {"1d", "com.zandel.pebblewickfarm", "Pebblewick Farm", {"PF", {240, 200, 60}, {90, 160, 50}, Emblem::Ring}, true},
    {"1e", "com.zovoruradozu.tindleferry", "Tindle Ferry", {"TF", {60, 170, 220}, {20, 50, 130}, Emblem::Triangle},
     true},
    {"1f", "com.zandel.quarrelquarry", "Quarrel Quarry", {"QQ", {150, 150, 160}, {60, 60, 80}, Emblem::Diamond},
     false},
    {"2a", "com.zandel.moswickrally", "Moswick Rally", {"MR", {229, 72, 77}, {60, 20, 60}, Emblem::Triangle}, true},
    {"2b", "com.zandel.glimmerfengolf", "Glimmerfen Golf", {"GG", {34, 139, 96}, {16, 62, 120}, Emblem::Ring}, true},
    {"2c", "com.zovoruradozu.lanternloft", "Lantern Loft", {"LL", {120, 60, 200}, {255, 209, 102}, Emblem::Circle},
     true},
};

constexpr std::int64_t kFirstUpload = 1767225600;  // 2026-01-01, seconds

bool IsIcon(const std::string& slotid) { return slotid.rfind('1', 0) == 0; }

}  // namespace

std::string DemoAdvert::fileName() const { return slotid + (IsIcon(slotid) ? ".png" : ".jpg"); }

DemoFeed::DemoFeed() {
    std::int64_t time = kFirstUpload;
    for (const Game& game : kGames) {
        DemoAdvert advert{game.slotid, game.package, game.title, game.active, time};
        time += 3600;
        images_[advert.fileName()] = IsIcon(advert.slotid) ? DrawIconPng(game.art) : DrawBannerJpeg(game.art);
        adverts_.push_back(std::move(advert));
    }
}

std::optional<std::string> DemoFeed::Document(const std::string& path, const std::string& host) const {
    // TV devices get the icon slot only; the other platform's feed lists the same games as ours.
    const bool tv = path == "/ad/6.json";
    if (!tv && path != "/ad/1.json" && path != "/ad/9.json") return std::nullopt;
    auto slots = nlohmann::json::array();
    for (const DemoAdvert& advert : adverts()) {
        if (tv && !IsIcon(advert.slotid)) continue;
        slots.push_back({
            {"slotid", advert.slotid},
            {"updatetime", advert.updatetime},
            {"active", advert.active},
            {"adurl", "https://" + host + "/store/apps/details?id=" + advert.packageName + "&hl=en"},
            {"imgurl", "https://" + host + "/uploads/adverts/" + advert.fileName() + "?v=" +
                           std::to_string(advert.updatetime)},
        });
    }
    return nlohmann::json{{"slots", slots}}.dump(2);
}

std::optional<std::string> DemoFeed::Image(const std::string& fileName) const {
    const auto it = images_.find(fileName);
    if (it == images_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> DemoFeed::Title(const std::string& packageName) const {
    for (const DemoAdvert& advert : adverts()) {
        if (advert.packageName == packageName) return advert.title;
    }
    return std::nullopt;
}

bool DemoFeed::Touch(const std::string& slotid) {
    std::lock_guard lock(mutex_);
    for (DemoAdvert& advert : adverts_) {
        if (advert.slotid == slotid) {
            advert.updatetime += 1;
            return true;
        }
    }
    return false;
}

std::vector<DemoAdvert> DemoFeed::adverts() const {
    std::lock_guard lock(mutex_);
    return adverts_;
}

}  // namespace feedserver
