// The UI of what the ad network shows: a banner's creative, the full-screen card of an interstitial or a
// rewarded advert, and the mediation test suite's panel. The creatives advertise made-up games, picked
// by the ad unit id so an advert keeps its look.
#include "game/ads/AdNetworkView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiKit.h"
#include "sdk/ads/AdNetwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace game {
namespace {

using namespace uikit;
using engine::TextAnchor;

// Holds pointers to string literals, which lets the table below be constexpr and references to its
// entries stay valid for the whole run.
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

// The hash modulo the table size picks the entry: a hash of 10 gives 10 % 3 = 1, the second one.
// Different ids may share an entry, and std::hash does not promise the same value in another run
// or with another standard library.
const Creative& CreativeOf(const std::string& adUnitId) {
    return kCreatives[std::hash<std::string>{}(adUnitId) % kCreatives.size()];
}

void SetText(engine::Text& text, const std::string& value, glm::vec4 color) {
    // Labels refreshed every frame mostly keep their wording, so the string is set only when it
    // differs.
    if (text.text() != value) text.SetText(value);
    text.SetColor(color);
}

// The anchor is a point of the parent and the pivot a point of the text's own box, both from 0 to
// 1 with y up; position is the offset between them. Anchor and pivot {1, 1} with position {-48,
// -60} put the box's top right corner 48 left of and 60 below the parent's.
engine::Text& PlacedText(engine::GameObject& parent, const std::string& name, const std::string& value,
                         int size, glm::vec4 color, TextAnchor alignment, bool bold, glm::vec2 anchor,
                         glm::vec2 pivot, glm::vec2 position, glm::vec2 box) {
    engine::Text& text = AddText(parent, name, value, size, color, alignment, bold);
    Place(text.gameObject(), anchor, pivot, position, box);
    return text;
}

}  // namespace

// Lays the banner out from left to right as art, words and button, with nearly every measure a
// fraction of the height and lower limits that keep small banners legible. The caller positions
// the returned root, so nothing here depends on where the banner is.
engine::GameObject& AdNetworkView::BuildBanner(const sdk::ads::BannerOnScreen& banner, glm::vec2 size) {
    const Creative& creative = CreativeOf(banner.adUnitId);
    // A banner as wide as the screen sits flush with its edge; a smaller one is a rounded card.
    const bool fullWidth = banner.size.width() == sdk::ads::AdSize::kFullWidth ||
                           banner.size.kind() != sdk::ads::AdSize::Kind::Fixed;
    // The radius is 18% of the height up to 16: a card 50 high gets 9, one 100 high gets 16
    // instead of 18.
    engine::Image& face =
        AddImage(*_bannerLayer, "Banner " + std::to_string(banner.advertId), Hex(0x1E2430, 0.96f),
                 fullWidth ? 0.0f : std::min(size.y * 0.18f, 16.0f), true);
    engine::GameObject& root = face.gameObject();
    const float h = size.y;
    const float pad = std::max(4.0f, h * 0.14f);
    const int titleSize = std::max(10, static_cast<int>(h * 0.34f));
    const int lineSize = std::max(9, static_cast<int>(h * 0.24f));

    engine::Image& art = AddImage(root, "Art", kCallToAction);
    art.SetSprite(creative.sprite);
    art.SetPreserveAspect(true);
    // At height 50 the padding is 7 and this is 7 + 6 = 13; the art is a square of 50 - 14 = 36,
    // so it ends at 49.
    const float artLeft = pad + h * 0.12f;  // clear of the corner badge
    Place(art.gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {artLeft, 0.0f}, {h - 2.0f * pad, h - 2.0f * pad});

    // The call to action, then the words between the art and it.
    const float ctaWidth = std::min(size.x * 0.22f, h * 2.6f);
    // The button takes 22% of the width but at most 2.6 times the height: 70.4 on a 320 x 50
    // banner, 130 instead of 220 on a 1000 x 50 one. A tap only writes a log line.
    engine::Button& cta =
        AddButton(root, "Call To Action", "PLAY", std::max(10, static_cast<int>(h * 0.3f)), kCallToAction,
                  kCallToActionText, [] { engine::Log::Info("banner advert tapped"); });
    Place(cta.gameObject(), {1.0f, 0.5f}, {1.0f, 0.5f}, {-pad, 0.0f}, {ctaWidth, h - 2.0f * pad});
    // One padding to the right of the art: at height 50, 13 + 50 - 7 = 56, where the art ends at
    // 49.
    const float left = artLeft + h - pad;
    // Of the three paddings, one lies right of the button and two before it. For 320 x 50 that
    // leaves 320 - 56 - 70.4 - 21 = 172.6. The lower limit of 0 keeps a narrow, tall banner from
    // asking for a negative width.
    const float words = std::max(0.0f, size.x - left - ctaWidth - 3.0f * pad);
    // Both texts hang on the middle of the left edge: the title's pivot is its bottom, so it
    // extends upwards, and the line's is its top, so it extends downwards.
    PlacedText(root, "Title", creative.title, titleSize, kText, TextAnchor::LowerLeft, true, {0.0f, 0.5f},
               {0.0f, 0.0f}, {left, -h * 0.02f}, {words, h * 0.45f});
    PlacedText(root, "Line", creative.line, lineSize, kTextSecondary, TextAnchor::UpperLeft, false,
               {0.0f, 0.5f}, {0.0f, 1.0f}, {left, -h * 0.04f}, {words, h * 0.42f});
    engine::Image& badge = AddImage(root, "Badge", kHighlight, 4.0f);
    const float badgeHeight = std::max(10.0f, h * 0.26f);
    Place(badge.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {2.0f, -2.0f},
          {badgeHeight * (banner.testAd ? 3.6f : 1.6f), badgeHeight});
    // The label box keeps the wider "Test Ad" width in both cases; being centred on the badge, the
    // short "Ad" still sits in the middle.
    PlacedText(badge.gameObject(), "Label", banner.testAd ? "Test Ad" : "Ad",
               std::max(8, static_cast<int>(badgeHeight * 0.7f)), kCallToActionText, TextAnchor::MiddleCenter,
               true, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {badgeHeight * 3.6f, badgeHeight});
    return root;
}

// Builds the whole card once and keeps handles to the parts that change. The hint and the reward
// label start empty; MirrorFullScreen calls UpdateFullScreen straight after, which fills them in
// the same frame. Without a reward the two reward handles stay empty and are skipped there.
AdNetworkView::FullScreenItem AdNetworkView::BuildFullScreen(const sdk::ads::FullScreenOnScreen& advert,
                                                             sdk::ads::AdNetwork& network) {
    const Creative& creative = CreativeOf(advert.adUnitId);
    const bool rewarded = sdk::ads::IsRewarded(advert.format);
    FullScreenItem item;
    item.advertId = advert.advertId;

    engine::Image& backdrop = AddImage(*_fullScreenLayer, "Advert", Hex(0x0B0E14), 0.0f, true);
    engine::GameObject& root = backdrop.gameObject();
    Fill(root);
    item.object = &root;
    engine::Image& card = AddImage(root, "Card", kPanel, kCornerRadius);
    Fill(card.gameObject(), kMargin);
    engine::GameObject& c = card.gameObject();

    engine::Image& badge = AddImage(c, "Badge", kHighlight, 10.0f);
    Place(badge.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {48.0f, -48.0f},
          {advert.testAd ? 190.0f : 90.0f, 56.0f});
    PlacedText(badge.gameObject(), "Label", advert.testAd ? "Test Ad" : "Ad", 30, kCallToActionText,
               TextAnchor::MiddleCenter, true, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 56.0f});

    // Top right: the close button, or while an interstitial's is not there yet, when it comes.
    engine::Button& close =
        AddButton(c, "Close", "\u2715", 48, kSecondary, kText, [&network] { network.CloseFullScreen(); });
    // A tap only tells the network to close the advert; the card goes when a later snapshot no
    // longer has it. The handler holds the network by reference, so the network has to outlive the
    // button.
    Place(close.gameObject(), {1.0f, 1.0f}, {1.0f, 1.0f}, {-32.0f, -32.0f}, {130.0f, 130.0f});
    item.closeButton = &close.gameObject();
    // Shares the corner with the close button, which works because UpdateFullScreen empties the
    // hint once the button is available.
    item.closeHint = &PlacedText(c, "Close Hint", "", 30, kTextSecondary, TextAnchor::MiddleRight, false,
                                 {1.0f, 1.0f}, {1.0f, 1.0f}, {-48.0f, -60.0f}, {360.0f, 70.0f});

    engine::Image& art = AddImage(c, "Art", kCallToAction);
    art.SetSprite(creative.sprite);
    art.SetPreserveAspect(true);
    // Measured from the card's centre, the art spans -580 to -280 and the words start at -230,
    // which leaves a gap of 50.
    Place(art.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-430.0f, 40.0f}, {300.0f, 300.0f});
    PlacedText(c, "Title", creative.title, 84, kText, TextAnchor::LowerLeft, true, {0.5f, 0.5f}, {0.0f, 0.0f},
               {-230.0f, 70.0f}, {900.0f, 120.0f});
    PlacedText(c, "Line", creative.line, 38, kTextSecondary, TextAnchor::UpperLeft, false, {0.5f, 0.5f},
               {0.0f, 1.0f}, {-230.0f, 50.0f}, {900.0f, 110.0f});
    engine::Button& install = AddButton(c, "Install", "INSTALL", 48, kCallToAction, kCallToActionText,
                                        [] { engine::Log::Info("full-screen advert tapped"); });
    Place(install.gameObject(), {1.0f, 0.0f}, {1.0f, 0.0f}, {-64.0f, 64.0f}, {420.0f, 130.0f});
    PlacedText(c, "Caption",
               std::string(rewarded ? "Rewarded advert" : "Advert") + " \u2022 " + advert.adUnitId, 30,
               kTextSecondary, TextAnchor::MiddleLeft, false, {0.0f, 0.0f}, {0.0f, 0.0f}, {64.0f, 64.0f},
               {1000.0f, 130.0f});

    if (rewarded) {
        engine::Image& strip = AddImage(c, "Reward", kRaised, 24.0f);
        Place(strip.gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -48.0f}, {760.0f, 110.0f});
        item.rewardLabel = &PlacedText(strip.gameObject(), "Label", "", 38, kText, TextAnchor::MiddleCenter,
                                       true, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {720.0f, 66.0f});
        engine::Image& track = AddImage(strip.gameObject(), "Track", Hex(0xFFFFFF, 0.16f), 7.0f);
        // The track covers 20 to 34 above the strip's bottom and the label box 36 to 102, so the
        // two just stay apart.
        Place(track.gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {680.0f, 14.0f});
        engine::Image& bar = AddImage(track.gameObject(), "Fill", kSuccess, 7.0f);
        // A filled image shows part of itself according to its fill amount, so progress needs no
        // resizing and the bar can keep the track's full size.
        bar.SetType(engine::Image::Type::Filled);
        Fill(bar.gameObject());
        item.rewardBar = &bar;
    }
    return item;
}

// Runs every frame the advert is up. Each handle is tested on its own, since a card may lack the
// reward parts and an object may have been destroyed.
void AdNetworkView::UpdateFullScreen(const FullScreenItem& item, const sdk::ads::FullScreenOnScreen& advert) {
    if (engine::GameObject* close = item.closeButton.Get()) {
        if (close->activeSelf() != advert.closeButtonAvailable) close->SetActive(advert.closeButtonAvailable);
    }
    if (engine::Text* hint = item.closeHint.Get()) {
        // Rounded up below, so that a started second counts as whole: with a delay of 2 s and 0.4
        // s elapsed, 1.6 is left and the hint reads "Close in 2".
        const double left = sdk::ads::kInterstitialCloseDelaySeconds - advert.elapsedSeconds;
        SetText(*hint,
                advert.closeButtonAvailable ? ""
                                            : "Close in " + std::to_string(static_cast<int>(std::ceil(left))),
                kTextSecondary);
    }
    if (engine::Text* label = item.rewardLabel.Get()) {
        const std::string what = std::to_string(advert.reward.amount) + " " + advert.reward.type;
        if (advert.rewardEarned) {
            SetText(*label, "\u2605 Reward earned: " + what, kHighlight);
        } else {
            // Rounding up keeps the label from reading 0 while there is still time to watch: 0.2 s
            // left shows as 1.
            const int seconds = static_cast<int>(std::ceil(advert.rewardSecondsLeft));
            SetText(*label, "Watch " + std::to_string(seconds) + " s more to earn " + what, kText);
        }
    }
    if (engine::Image* bar = item.rewardBar.Get()) {
        // Stands in for a duration of zero, which would otherwise be divided by. With 15 s in
        // total and 6 s left the bar is at 1 - 6 / 15 = 0.6; the clamp covers a remaining time
        // that is negative or longer than the duration.
        const double total = advert.durationSeconds > 0.0 ? advert.durationSeconds : 1.0;
        bar->SetFillAmount(advert.rewardEarned ? 1.0f
                                               : static_cast<float>(std::clamp(
                                                     1.0 - advert.rewardSecondsLeft / total, 0.0, 1.0)));
    }
}

// Builds the panel with empty state labels, which MirrorTestSuite fills in the same frame and
// keeps current from then on.
AdNetworkView::TestSuiteItem AdNetworkView::BuildTestSuite(sdk::ads::AdNetwork& network) {
    TestSuiteItem item;
    engine::Image& backdrop = AddImage(*_testSuiteLayer, "Panel", kBackdrop, 0.0f, true);
    engine::GameObject& root = backdrop.gameObject();
    Fill(root);
    item.object = &root;
    engine::Image& card = AddImage(root, "Card", kPanel, kCornerRadius);
    Place(card.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1100.0f, 900.0f});
    engine::GameObject& c = card.gameObject();
    PlacedText(c, "Title", "Mediation test suite", 60, kText, TextAnchor::MiddleLeft, true, {0.0f, 1.0f},
               {0.0f, 1.0f}, {64.0f, -48.0f}, {900.0f, 90.0f});
    PlacedText(c, "Subtitle", "Adapters and whether they are ready to serve test adverts.", 30,
               kTextSecondary, TextAnchor::MiddleLeft, false, {0.0f, 1.0f}, {0.0f, 1.0f}, {64.0f, -138.0f},
               {960.0f, 50.0f});
    for (sdk::ads::AdapterId id : sdk::ads::kAdapterIds) {
        const auto index = static_cast<std::size_t>(id);
        const std::string name(sdk::ads::AdapterName(id));
        engine::Image& row = AddImage(c, name, kRaised, 16.0f);
        // Rows are 96 high and 112 apart. The fourth starts at 216 + 336 = 552 and ends at 648
        // below the card's top, while the close button begins at 722; a fifth would end at 760 and
        // overlap it.
        Place(row.gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f},
              {0.0f, -216.0f - static_cast<float>(index) * 112.0f}, {972.0f, 96.0f});
        PlacedText(row.gameObject(), "Name", name, 38, kText, TextAnchor::MiddleLeft, true, {0.0f, 0.5f},
                   {0.0f, 0.5f}, {32.0f, 0.0f}, {500.0f, 80.0f});
        // MirrorTestSuite looks the label up by the same enum value. The index is not checked, so
        // adapter values have to stay below the array's 4 elements.
        item.states[index] =
            &PlacedText(row.gameObject(), "State", "", 38, kTextSecondary, TextAnchor::MiddleRight, false,
                        {1.0f, 0.5f}, {1.0f, 0.5f}, {-32.0f, 0.0f}, {400.0f, 80.0f});
    }
    engine::Button& close = AddButton(c, "Close", "Close", 48, kCallToAction, kCallToActionText,
                                      [&network] { network.CloseTestSuite(); });
    // The 64 on the right lines the button up with the rows, which are 972 wide in a card of 1100.
    Place(close.gameObject(), {1.0f, 0.0f}, {1.0f, 0.0f}, {-64.0f, 48.0f}, {420.0f, 130.0f});
    return item;
}

}  // namespace game
