#pragma once
// Live records for the rotation tests, built by hand: one feed file with slots of adverts whose
// letters run a, b, c, ... and whose flags a test picks.

#include "DuzFixture.h"

#include <string>
#include <vector>

namespace game::testing {

struct AdSpec {
    std::string package;  // the promoted game; the same package twice is a duplicate
    bool active = true;
    bool self = false;
    bool installed = false;
};

// A slot numbered `number` whose adverts get the letters a, b, c, ... in order.
inline AdSlotData MakeSlot(int number, const std::vector<AdSpec>& adverts, int lastSlotId = 0) {
    AdSlotData slot(number);
    slot.lastSlotId = lastSlotId;
    for (std::size_t i = 0; i < adverts.size(); ++i) {
        AdData advert(static_cast<char16_t>(u'a' + i));
        advert.packageName = adverts[i].package;
        advert.adUrl = "https://store.example/details?id=" + adverts[i].package;
        advert.isActive = adverts[i].active;
        advert.isSelf = adverts[i].self;
        advert.isInstalled = adverts[i].installed;
        slot.advert.push_back(advert);
    }
    return slot;
}

// Three usable games, one advert each.
inline std::vector<AdSpec> ThreeGames() {
    return {{"com.zandel.a"}, {"com.zandel.b"}, {"com.zandel.c"}};
}

// A manager without a feed (offline) whose live records are the given slots of file 0.
class RotationScene : public DuzScene {
  public:
    explicit RotationScene(std::vector<AdSlotData> slots) : DuzScene({.online = false}) {
        Frames(1);
        manager->advertData = {AdJsonFileData{std::move(slots)}};
    }
    AdSlotData& Slot(int number) { return *manager->GetAdSlotData(0, number); }
};

// The letter as text, "" for none, so failures read well.
inline std::string Shown(char16_t letter) {
    return letter ? std::string(1, static_cast<char>(letter)) : std::string();
}

}  // namespace game::testing
