// The small widgets the screens carry: the picture that cycles on game time, and the row laid out again
// as soon as it is shown.

#include "engine/audio/AudioSource.h"
#include "game/core/SoundManager.h"
#include "engine/io/AssetsDir.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LayoutFix.h"
#include "game/ui/SwitchImagesHandler.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game::testing {
namespace {

class SwitchImagesTest : public ::testing::Test {
  protected:
    // The object is inactive while it is put together, so the cycler first becomes active with its
    // Image and its list already in place.
    SwitchImagesHandler& Cycler(std::vector<std::string> sprites) {
        engine::GameObject& object = game.scene.CreateObject("Pictures");
        object.SetActive(false);
        object.AddComponent<engine::RectTransform>();
        image = &object.AddComponent<engine::Image>();
        // This name is in none of the lists, so a picture the cycler has not touched can be told
        // from one it has set.
        image->SetSprite("first");
        auto& cycler = object.AddComponent<SwitchImagesHandler>();
        cycler.carImages = std::move(sprites);
        object.SetActive(true);
        return cycler;
    }

    GameScene game;
    engine::Image* image = nullptr;
};

TEST_F(SwitchImagesTest, OnePictureASecondOfGameTimeWrappingAndStandingStillWhilePaused) {
    SwitchImagesHandler& cycler = Cycler({"a", "b", "c"});
    // The checks fall at 0.5, 1.5, 2.5 and 3.5 s, halfway between switches, so the exact frame of
    // a switch does not matter. The first switch goes to index 1, "b"; "a" comes up only when the
    // list wraps.
    const std::pair<double, const char*> steps[] = {{0.5, "first"}, {1.0, "b"}, {1.0, "c"}, {1.0, "a"}};
    for (const auto& [seconds, sprite] : steps) {
        game.Seconds(seconds);
        EXPECT_EQ(image->sprite(), sprite) << "after " << seconds << " s more";
    }
    game.session->SetPause(true);
    game.Seconds(3.0);
    EXPECT_EQ(image->sprite(), "a") << "paused";
    game.session->SetPause(false);
    // Half a second of the wait had passed before the pause, so this makes 1.75 s: enough for one
    // switch, to index 1, and not for two.
    game.Seconds(1.25);
    EXPECT_EQ(image->sprite(), "b");
    EXPECT_EQ(cycler.currentImage(), 1);
}

TEST_F(SwitchImagesTest, ShownAgainItKeepsItsPictureAndWaitsAFullCooldown) {
    SwitchImagesHandler& cycler = Cycler({"a", "b", "c"});
    game.Seconds(1.25);
    ASSERT_EQ(image->sprite(), "b");
    game.Seconds(0.75);  // most of the way to the next picture
    cycler.gameObject().SetActive(false);
    game.Seconds(5.0);
    cycler.gameObject().SetActive(true);
    EXPECT_EQ(image->sprite(), "b");
    // The checks at 0.75 s and 1.25 s after showing lie on either side of the one-second wait. Had
    // the old wait been carried on, or the hidden 5 s counted, "c" would already be up at the
    // first of them.
    game.Seconds(0.75);
    EXPECT_EQ(image->sprite(), "b") << "the wait started again";
    game.Seconds(0.5);
    EXPECT_EQ(image->sprite(), "c");
}

TEST_F(SwitchImagesTest, AnEmptyListLeavesThePictureAlone) {
    SwitchImagesHandler& cycler = Cycler({});
    // Long enough for three switches with a filled list; with nothing to show, both the sprite and
    // the index must stay as they were.
    game.Seconds(3.5);
    EXPECT_EQ(image->sprite(), "first");
    EXPECT_EQ(cycler.currentImage(), 0);
}

TEST(LoadingScreen, ItsCarsAreSpritesOfTheGameAndOpeningItStopsTheMusic) {
    GameScene game;
    game.Frames(2);
    const SoundManager* sounds = SoundManager::Instance.Get();
    ASSERT_TRUE(sounds && sounds->currentAudio() && sounds->currentAudio()->isPlaying()) << "the menu music";
    game.ui->OpenScreen(game.ui->loadingScreen.Get());
    EXPECT_FALSE(sounds->currentAudio() && sounds->currentAudio()->isPlaying());
    engine::GameObject* car = game.scene.FindByPath("Canvas/Screens/Loading/Car");
    const auto* cycler = car ? car->GetComponent<SwitchImagesHandler>() : nullptr;
    // Stops here if either the car or its cycler is missing, before the list is read through the
    // pointer.
    ASSERT_TRUE(cycler);
    EXPECT_GE(cycler->carImages.size(), 2u);
    // A misspelt name would draw a blank box: every picture is a sprite the game ships.
    for (const std::string& sprite : cycler->carImages)
        EXPECT_TRUE(std::filesystem::exists(engine::FindAssetsDir() / "sprites" / (sprite + ".png")))
            << sprite;
}

// Shows an object from the late steps of a frame, after the automatic layout pass (a routine or a
// late update of a screen would).
class ShowLate : public engine::Component {
  public:
    engine::GameObject* target = nullptr;
    void LateUpdate() override {
        if (target) target->SetActive(true);
        // Makes it act once. The object stays in the scene and would otherwise switch the row on
        // again in each later frame.
        target = nullptr;
    }
};

TEST(LayoutFix, ARowShownIsDrawnLaidOutForTheChildrenSwitchedWhileHidden) {
    GameScene game;
    engine::GameObject& row = game.scene.CreateObject("Row");
    row.AddComponent<engine::RectTransform>().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {600.0f, 100.0f});
    auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
    // With width control and forced expansion both off, the children keep their own width of 100
    // and stand side by side at 0, 100 and 200, so the positions expected below are plain sums.
    group.SetChildControlWidth(false);
    group.SetChildForceExpandWidth(false);
    std::vector<engine::RectTransform*> children;
    for (const char* name : {"A", "B", "C"}) {
        auto& rect = game.scene.CreateObject(name, &row).AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({100.0f, 100.0f});
        children.push_back(&rect);
    }
    row.AddComponent<LayoutFix>();
    game.Frames(1);
    // The layout with all three children shown, which is what a stale row would still have after
    // the first switch.
    ASSERT_NEAR(children[1]->CanvasRect().x, 100.0f, 1e-3f);

    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "shown in a late update" : "shown between frames");
        row.SetActive(false);
        // A goes off in the first pass and comes back in the second, so B must move from 100 to 0
        // and then back to 100. Each pass expects a layout different from the one before, and a
        // row not laid out again fails.
        children[0]->gameObject().SetActive(!children[0]->gameObject().activeSelf());
        const float first = children[0]->gameObject().activeSelf() ? 100.0f : 0.0f;
        if (late) {
            // The row is still hidden when the frame below starts and is shown only in its late
            // update, when the automatic layout pass is over.
            game.scene.CreateObject("Shower").AddComponent<ShowLate>().target = &row;
        } else {
            row.SetActive(true);
        }
        // Just one frame: a second would let the automatic pass put the row right and hide a late
        // layout.
        game.Frames(1);  // the frame that is drawn next
        EXPECT_NEAR(children[1]->CanvasRect().x, first, 1e-3f);
        EXPECT_NEAR(children[2]->CanvasRect().x, first + 100.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace game::testing
