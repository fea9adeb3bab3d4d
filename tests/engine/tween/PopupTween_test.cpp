// The tweens on the real UI classes they were made for: a popup that scales from 0.9, slides and fades in
// on real time while the game is paused, as the screens' style asks.
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PopupTweenTest, APopupScalesSlidesAndFadesInOnRealTimeWhileTheGameIsPaused) {
    Scene scene;
    scene.AddSystem<TweenSystem>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& popup = scene.CreateObject("Popup", &canvas);
    auto& rect = popup.AddComponent<RectTransform>();
    auto& group = popup.AddComponent<CanvasGroup>();
    auto& card = popup.AddComponent<Image>();
    card.SetColor({0.118f, 0.141f, 0.188f, 0.88f});
    scene.Start();
    scene.time().SetTimeScale(0.0f);

    const TweenSettings open{.time = TweenTime::Unscaled};
    Tweens::Scale(&rect, {0.9f, 0.9f}, {1.0f, 1.0f}, 0.15f, open);
    Tweens::Move(&rect, {0.0f, -40.0f}, {0.0f, 0.0f}, 0.15f, open);
    Tweens::Fade(&group, 0.0f, 1.0f, 0.15f, open);
    Tweens::Fade(&card, 0.5f, 0.15f);  // on scaled time: frozen while paused
    EXPECT_EQ(rect.localScale(), glm::vec2(0.9f)) << "given start values are shown at once";
    EXPECT_EQ(group.alpha(), 0.0f);

    for (int i = 0; i < 5; ++i) scene.RunFrame();
    EXPECT_GT(rect.localScale().x, 0.9f);
    EXPECT_LT(rect.localScale().x, 1.0f);
    EXPECT_GT(group.alpha(), 0.5f) << "ease-out: past half way at a third of the time";
    for (int i = 0; i < 5; ++i) scene.RunFrame();
    EXPECT_EQ(rect.localScale(), glm::vec2(1.0f));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(card.color().a, 0.88f);

    scene.time().SetTimeScale(1.0f);
    for (int i = 0; i < 10; ++i) scene.RunFrame();
    EXPECT_FLOAT_EQ(card.color().a, 0.5f);
    EXPECT_FLOAT_EQ(card.color().r, 0.118f) << "a fade leaves the colour alone";
    EXPECT_EQ(Tweens::Count(&popup), 0u);
}

}  // namespace
}  // namespace engine
