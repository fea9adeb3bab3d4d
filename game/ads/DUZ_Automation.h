#pragma once
// state().promo: the cross-promotion records per feed file, slot and advert, the rotation positions, the
// save countdown, the feed and image requests made this run, and what each slot view shows.

namespace engine {
class AutomationRegistry;
}  // namespace engine

namespace game {

void RegisterPromoAutomation(engine::AutomationRegistry& registry);

}  // namespace game
