#pragma once
// state().promo: the cross-promotion records per feed file, slot and advert, the rotation positions, the
// save countdown and the feed requests made this run.

namespace engine {
class AutomationRegistry;
}  // namespace engine

namespace game {

void RegisterPromoAutomation(engine::AutomationRegistry& registry);

}  // namespace game
