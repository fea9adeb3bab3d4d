// The parts of what the ad network shows, from their templates: a banner's creative (placed for the
// banner's size), the full-screen card of an interstitial or a rewarded advert, and the mediation test
// suite's panel. The creatives advertise made-up games, picked by the ad unit id so an advert keeps its
// look.
#include "game/ads/AdNetworkView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdNetwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {
namespace {

// The text and sprite name of one made-up game. The pointers refer to string literals, so they
// stay valid for the whole run.
struct Creative {
    const char* title;
    const char* line;
    const char* sprite;
};

constexpr std::array<Creative, 3> kCreatives{{
    {"Turbo Kart Legends", "Race your friends on 40 wild tracks.", "steering_wheel"},
    {"Star Stunt Arena", "Flip, jump and collect every star.", "star"},
    {"Coin Rush Racer", "Grab the coins before the clock runs out.", "coin"},
}};

// The hash modulo the table size picks the entry, so one id gives the same game on a banner and on
// a card within a run, and two ids may share a game. The standard promises equal std::hash results
// only within one execution, and changing the number of entries remaps the ids.
const Creative& CreativeOf(const std::string& adUnitId) {
    return kCreatives[std::hash<std::string>{}(adUnitId) % kCreatives.size()];
}

// Finds a template part by its path below root. A missing path is logged and gives null. A part
// that exists but has no T is not logged here. Callers therefore test the result or hand it to
// SetText or SetActive, which both accept null.
template <class T = engine::GameObject>
T* Part(engine::GameObject& root, std::string_view path) {
    engine::Transform* part = root.transform().Find(path);
    if (!part) {
        engine::Log::Error("AdNetworkView: '{}' has no part '{}'", root.path(), path);
        return nullptr;
    }
    // GameObject is the default T but is not a component, so it is returned directly and
    // GetComponent is never instantiated for it.
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return &part->gameObject();
    } else {
        return part->gameObject().GetComponent<T>();
    }
}

// Writes only on a change: a countdown in whole seconds yields the same string for many updates in
// a row.
void SetText(engine::Text* text, const std::string& value) {
    if (text && text->text() != value) text->SetText(value);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// pattern with every "{key}" replaced by value.
std::string Fill(std::string pattern, std::string_view key, const std::string& value) {
    const std::string placeholder = "{" + std::string(key) + "}";
    // The search resumes behind the inserted value, so a value that itself contains the
    // placeholder is not expanded again and the loop ends. For key "seconds" and value "3", "Wait
    // {seconds} s" becomes "Wait 3 s".
    for (std::size_t at = pattern.find(placeholder); at != std::string::npos;
         at = pattern.find(placeholder, at + value.size())) {
        pattern.replace(at, placeholder.size(), value);
    }
    return pattern;
}

// Places the part at path of root: anchor and pivot as fractions of the parent, position and size in
// canvas units.
void PlacePart(engine::GameObject& root, std::string_view path, glm::vec2 anchor, glm::vec2 pivot,
               glm::vec2 position, glm::vec2 size) {
    if (auto* rect = Part<engine::RectTransform>(root, path)) rect->Place(anchor, pivot, position, size);
}

void SizeText(engine::GameObject& root, std::string_view path, int fontSize) {
    if (auto* text = Part<engine::Text>(root, path)) text->SetFontSize(fontSize);
}

}  // namespace

// Lays the banner out from its height h, with the width limiting only the call to action and the
// words. Returns null when the template cannot be instantiated. The size parameter is what the
// parts are placed by; banner.size only decides whether the corners are rounded.
engine::GameObject* AdNetworkView::BuildBanner(const sdk::ads::BannerOnScreen& banner, glm::vec2 size) {
    engine::GameObject* built = scene().templates().Instantiate(scene(), "Ads/AdBanner", _bannerLayer);
    if (!built) return nullptr;
    engine::GameObject& root = *built;
    root.SetName("Banner " + std::to_string(banner.advertId));
    const Creative& creative = CreativeOf(banner.adUnitId);
    // A banner as wide as the screen sits flush with its edge; a smaller one is a rounded card.
    const bool fullWidth = banner.size.width() == sdk::ads::AdSize::kFullWidth ||
                           banner.size.kind() != sdk::ads::AdSize::Kind::Fixed;
    const float h = size.y;
    // The radius is 18% of the height up to 16: a height of 50 gives 9, and the cap takes over
    // from about 89.
    if (auto* face = root.GetComponent<engine::Image>())
        face->SetCornerRadius(fullWidth ? 0.0f : std::min(h * 0.18f, 16.0f));
    const float pad = std::max(4.0f, h * 0.14f);

    if (auto* art = Part<engine::Image>(root, "Art")) art->SetSprite(creative.sprite);
    const float artLeft = pad + h * 0.12f;  // clear of the corner badge
    PlacePart(root, "Art", {0.0f, 0.5f}, {0.0f, 0.5f}, {artLeft, 0.0f}, {h - 2.0f * pad, h - 2.0f * pad});

    // The call to action, then the words between the art and it.
    const float ctaWidth = std::min(size.x * 0.22f, h * 2.6f);
    PlacePart(root, "Call To Action", {1.0f, 0.5f}, {1.0f, 0.5f}, {-pad, 0.0f}, {ctaWidth, h - 2.0f * pad});
    SizeText(root, "Call To Action", std::max(10, static_cast<int>(h * 0.3f)));
    // One pad beyond the art's right edge, since the art is h - 2 * pad wide. At a height of 50,
    // pad is 7 and artLeft 13, so the art ends at 49 and the words start at 56.
    const float left = artLeft + h - pad;
    // What remains after the call to action, its right margin and a gap of two pads. For 320 by 50
    // that is 320 - 56 - 70.4 - 21 = 172.6. A very narrow banner would go below zero, hence the
    // clamp.
    const float words = std::max(0.0f, size.x - left - ctaWidth - 3.0f * pad);
    SetText(Part<engine::Text>(root, "Title"), creative.title);
    SizeText(root, "Title", std::max(10, static_cast<int>(h * 0.34f)));
    // The pivot is the bottom edge here and the top edge for Line below, so the title grows
    // upwards and the line downwards from just under the banner's middle, 0.02 h apart.
    PlacePart(root, "Title", {0.0f, 0.5f}, {0.0f, 0.0f}, {left, -h * 0.02f}, {words, h * 0.45f});
    SetText(Part<engine::Text>(root, "Line"), creative.line);
    SizeText(root, "Line", std::max(9, static_cast<int>(h * 0.24f)));
    PlacePart(root, "Line", {0.0f, 0.5f}, {0.0f, 1.0f}, {left, -h * 0.04f}, {words, h * 0.42f});

    const float badgeHeight = std::max(10.0f, h * 0.26f);
    PlacePart(root, "Badge", {0.0f, 1.0f}, {0.0f, 1.0f}, {2.0f, -2.0f},
              {badgeHeight * (banner.testAd ? 3.6f : 1.6f), badgeHeight});
    // Only a test advert replaces the label; otherwise the template's own wording stays, in the
    // narrower badge.
    if (banner.testAd) SetText(Part<engine::Text>(root, "Badge/Label"), "Test Ad");
    SizeText(root, "Badge/Label", std::max(8, static_cast<int>(badgeHeight * 0.7f)));
    PlacePart(root, "Badge/Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
              {badgeHeight * 3.6f, badgeHeight});
    return &root;
}

// Instantiates the card, fills in what stays fixed while the advert is up, and collects in the
// item the parts UpdateFullScreen changes later. If the template fails, the item comes back
// without an object or advert id.
AdNetworkView::FullScreenItem AdNetworkView::BuildFullScreen(const sdk::ads::FullScreenOnScreen& advert) {
    FullScreenItem item;
    engine::GameObject* built = scene().templates().Instantiate(scene(), "Ads/AdCard", _fullScreenLayer);
    if (!built) return item;
    engine::GameObject& root = *built;
    const Creative& creative = CreativeOf(advert.adUnitId);
    const bool rewarded = sdk::ads::IsRewarded(advert.format);
    item.advertId = advert.advertId;
    item.object = &root;

    if (advert.testAd) {
        SetText(Part<engine::Text>(root, "Card/Badge/Label"), "Test Ad");
        if (auto* badge = Part<engine::RectTransform>(root, "Card/Badge"))
            badge->SetSizeDelta({190.0f, 56.0f});
    }
    item.closeButton = Part(root, "Card/Close");
    // The untouched template text is kept because UpdateFullScreen overwrites the label, and the
    // "{seconds}" placeholder would be gone after the first update.
    if ((item.closeHint = Part<engine::Text>(root, "Card/Close Hint")))
        item.closeHintText = item.closeHint->text();
    if (auto* art = Part<engine::Image>(root, "Card/Art")) art->SetSprite(creative.sprite);
    SetText(Part<engine::Text>(root, "Card/Title"), creative.title);
    SetText(Part<engine::Text>(root, "Card/Line"), creative.line);
    // Both captions get the ad unit id, then the two calls below leave only the one for this
    // format showing.
    for (const char* name : {"Card/Caption", "Card/Rewarded Caption"}) {
        engine::Text* caption = Part<engine::Text>(root, name);
        if (caption) SetText(caption, Fill(caption->text(), "adUnit", advert.adUnitId));
    }
    SetActive(Part(root, "Card/Caption"), !rewarded);
    SetActive(Part(root, "Card/Rewarded Caption"), rewarded);

    // For an interstitial these members stay unset, so UpdateFullScreen passes over the reward
    // parts.
    if (rewarded) {
        SetActive(Part(root, "Card/Reward"), true);
        if ((item.rewardLabel = Part<engine::Text>(root, "Card/Reward/Label")))
            item.rewardLabelText = item.rewardLabel->text();
        item.rewardEarned = Part(root, "Card/Reward/Earned");
        item.rewardBar = Part<engine::Image>(root, "Card/Reward/Track/Fill");
    }
    return item;
}

// Brings the card in line with the advert's current state. It derives everything from its
// arguments and the stored template texts, so repeating a call with the same state changes
// nothing.
void AdNetworkView::UpdateFullScreen(const FullScreenItem& item, const sdk::ads::FullScreenOnScreen& advert) {
    SetActive(item.closeButton.Get(), advert.closeButtonAvailable);
    if (engine::Text* hint = item.closeHint.Get()) {
        // Rounded up, so 1.2 seconds left reads as 2 and the count does not show 0 while time
        // remains.
        const double left = sdk::ads::kInterstitialCloseDelaySeconds - advert.elapsedSeconds;
        SetText(hint, advert.closeButtonAvailable ? ""
                                                  : Fill(item.closeHintText, "seconds",
                                                         std::to_string(static_cast<int>(std::ceil(left)))));
    }
    if (engine::Text* label = item.rewardLabel.Get()) {
        const int seconds = static_cast<int>(std::ceil(advert.rewardSecondsLeft));
        SetText(label, Fill(item.rewardLabelText, "seconds", std::to_string(seconds)));
        // The countdown label gives way to the Earned part, which is switched the opposite way
        // below.
        SetActive(&label->gameObject(), !advert.rewardEarned);
    }
    SetActive(item.rewardEarned.Get(), advert.rewardEarned);
    if (engine::Image* bar = item.rewardBar.Get()) {
        // The fallback of 1 avoids a division by zero for an advert without a duration. With 30
        // seconds in total and 7.5 left, the bar is filled to 0.75.
        const double total = advert.durationSeconds > 0.0 ? advert.durationSeconds : 1.0;
        bar->SetFillAmount(advert.rewardEarned ? 1.0f
                                               : static_cast<float>(std::clamp(
                                                     1.0 - advert.rewardSecondsLeft / total, 0.0, 1.0)));
    }
}

AdNetworkView::TestSuiteItem AdNetworkView::BuildTestSuite() {
    TestSuiteItem item;
    engine::GameObject* built = scene().templates().Instantiate(scene(), "Ads/AdTestSuite", _testSuiteLayer);
    if (!built) return item;
    item.object = built;
    // The list's layout group stacks the rows in the order they are added.
    engine::GameObject* list = Part(*built, "Card/Adapters");
    // The panel is already in the item, so it is still returned, just without rows.
    if (!list) return item;
    for (sdk::ads::AdapterId id : sdk::ads::kAdapterIds) {
        // The id's numeric value indexes item.adapters, so the ids must stay within that
        // container's bounds.
        const auto index = static_cast<std::size_t>(id);
        engine::GameObject* row = scene().templates().Instantiate(scene(), "Ads/AdapterRow", list);
        // A row that fails to instantiate leaves its ready and notReady entries unset, and the
        // other adapters keep their own indices.
        if (!row) continue;
        const std::string name(sdk::ads::AdapterName(id));
        row->SetName(name);
        SetText(Part<engine::Text>(*row, "Name"), name);
        item.adapters[index].ready = Part(*row, "Ready");
        item.adapters[index].notReady = Part(*row, "Not Ready");
    }
    // Laid out now rather than with the frame's layout pass, so the rows never show piled up.
    if (auto* rect = list->GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    return item;
}

}  // namespace game
