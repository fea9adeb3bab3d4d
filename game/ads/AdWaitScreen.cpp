/*
 * Builds the wait screen in code when its object wakes: a backdrop, a card with two texts, and a
 * ring made of stacked circles. Awake keeps a weak reference to the ring, which Update then turns
 * each frame.
 */
#include "game/ads/AdWaitScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiKit.h"

namespace game {

using namespace uikit;

void AdWaitScreen::Awake() {
    engine::GameObject& root = gameObject();
    Fill(root);
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.SetColor(kBackdrop);

    engine::Image& card = AddImage(root, "Card", kPanel, kCornerRadius);
    Place(card.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1120.0f, 340.0f});
    engine::Text& heading =
        AddText(card.gameObject(), "Title", title, 60, kText, engine::TextAnchor::MiddleLeft, true);
    // Both texts span 64 to 824 from the card's left edge. The ring track is centred at 1120 - 150
    // = 970 and starts at 885, so they do not meet.
    Place(heading.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {64.0f, -64.0f}, {760.0f, 90.0f});
    engine::Text& body =
        AddText(card.gameObject(), "Message", message, 38, kTextSecondary, engine::TextAnchor::UpperLeft);
    Place(body.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {64.0f, -170.0f}, {760.0f, 110.0f});

    engine::Image& track = AddImage(card.gameObject(), "Ring Track", Hex(0xFFFFFF, 0.12f));
    track.SetSprite("circle");
    Place(track.gameObject(), {1.0f, 0.5f}, {0.5f, 0.5f}, {-150.0f, 0.0f}, {170.0f, 170.0f});
    engine::Image& ring = AddImage(track.gameObject(), "Ring", kCallToAction);
    ring.SetSprite("circle");
    ring.SetType(engine::Image::Type::Filled);
    ring.SetFillMethod(engine::Image::FillMethod::Radial360);
    // A radial fill of 0.3 shows an arc of 108 degrees; a full circle would not visibly turn.
    ring.SetFillAmount(0.3f);
    Fill(ring.gameObject());
    // Added after the ring so that it covers its middle, leaving only a band visible.
    engine::Image& hole = AddImage(track.gameObject(), "Hole", Hex(0x1E2430));
    hole.SetSprite("circle");
    Fill(hole.gameObject(), 22.0f);
    _ring = &RectOf(ring.gameObject());
}

void AdWaitScreen::Update() {
    // At the default 0.8 turns per second this is 288 degrees per second, one turn in 1.25
    // seconds.
    if (engine::RectTransform* ring = _ring.Get())
        ring->SetLocalRotation(ring->localRotation() - 360.0f * spinSpeed * time().unscaledDeltaTime());
}

CD_REGISTER_COMPONENT(AdWaitScreen);

}  // namespace game
