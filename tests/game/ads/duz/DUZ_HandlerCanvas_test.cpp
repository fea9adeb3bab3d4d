// The slot views of the shipped screens: hidden until their slot has a loaded picture, shown with an
// impression once it has, and a tap through the real hit test opening the store page only over https.
#include "tests/game/GameFixture.h"

#include "engine/core/UrlOpener.h"
#include "engine/graphics/TextureStore.h"
#include "engine/ui/Image.h"
#include "game/ads/DUZ_HandlerCanvas.h"
#include "game/ads/DUZ_Manager.h"
#include "sdk/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::GameScene;

// One advert per slot given, its picture loaded, promoting `package` at `url`.
void LoadAdverts(GameScene& game, const std::vector<std::pair<std::string, std::string>>& slots) {
    // The records are planted straight into the manager, without feed or download, so the scene
    // and its manager must already exist.
    DUZ_Manager& manager = *DUZ_Manager::Instance.Get();
    AdJsonFileData file;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Slot numbers start at 1: the first pair goes to slot 1 and the second to slot 2.
        AdSlotData slot(static_cast<int>(i) + 1);
        AdData advert(u'a');
        advert.packageName = slots[i].first;
        advert.adUrl = slots[i].second;
        advert.isActive = true;
        advert.isTextureReady = true;
        // The id is the index the picture is about to get, so it must be read before the push.
        // With an empty list the first advert gets 0 and the second 1.
        advert.adTextureId = static_cast<int>(manager.advertTextures.size());
        manager.advertTextures.push_back(
            engine::TextureStore::Of(game.scene).AddRuntime("test", engine::RgbaImage::Filled(4, 4, 200, 80, 40)));
        slot.advert.push_back(advert);
        file.slotInts.push_back(slot);
    }
    // This replaces the live records but not the textures, which pile up if the function is called
    // again in the same scene. The records must be in place before the event is raised, because
    // the views look for their picture while it runs.
    manager.advertData = {file};
    DUZ_Manager::OnDUZImageDownloaded.Raise();
    game.Frames(5);  // the analytics events go out
}

// The result has one pair for each parameter, not for each event. A size of 1 therefore means one
// event with one parameter, and an event without parameters leaves no trace here.
std::vector<std::pair<std::string, std::string>> Events(GameScene& game, const std::string& name) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const sdk::ServiceCall& call : game.scene.services().Get<sdk::AnalyticsService>()->Calls()) {
        if (call.kind != sdk::ServiceCallKind::LogEvent || call.name != name) continue;
        for (const auto& parameter : call.parameters) {
            // The pointer is null when the parameter holds something other than text. The
            // placeholder keeps such a parameter in the list, so a comparison fails visibly
            // instead of missing it.
            const std::string* value = std::get_if<std::string>(&parameter.value);
            out.emplace_back(parameter.name, value ? *value : std::string("(not text)"));
        }
    }
    return out;
}

// The path is relative to the screens' parent. A missing object or component throws with the path
// in the message, so a renamed view fails by name and callers can use the reference without a
// check.
DUZ_HandlerCanvas& View(GameScene& game, const std::string& path) {
    engine::GameObject* object = game.scene.FindByPath("Canvas/Screens/" + path);
    if (!object || !object->GetComponent<DUZ_HandlerCanvas>()) throw std::runtime_error("no slot view at " + path);
    return *object->GetComponent<DUZ_HandlerCanvas>();
}

const char* kStore = "https://play.google.com/store/apps/details?id=com.zandel.pebblewickfarm";

TEST(DuzViews, EachScreenHidesItsViewUntilTheSlotHasAPicture) {
    // Where the screens carry views, and the slot and offset each shows.
    const struct {
        const char* screen;
        const char* view;
        int slot;
        int offset;
    } cases[] = {
        {"levelSelectScreen", "Level Select/Promo", 1, 0},
        {"garageScreen", "Garage/Promo", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        // Each case gets its own scene, so impressions and textures from one screen don't count
        // towards the next.
        GameScene game;
        game.ui->OpenScreenNamed(c.screen);
        game.Frames(5);
        DUZ_HandlerCanvas& view = View(game, c.view);
        EXPECT_EQ(view.adTypeId, c.slot);
        EXPECT_EQ(view.adOffset, c.offset);
        EXPECT_FALSE(view.isTextureAssigned);
        // The view hides by turning its image transparent while the object stays in place, so the
        // tests read the alpha. A transparent view must not take presses either, hence the click
        // that has to throw.
        EXPECT_EQ(view.GetComponent<engine::Image>()->color().a, 0.0f);
        EXPECT_THROW(game.Click(c.view), std::runtime_error);  // nothing there takes a press

        // Both slots get an advert with its own package, so a view reading the wrong slot shows
        // the wrong name: slot 1 must give a and slot 2 must give b.
        LoadAdverts(game, {{"com.zandel.a", "https://store.test/a"}, {"com.zandel.b", "https://store.test/b"}});
        EXPECT_TRUE(view.isTextureAssigned);
        EXPECT_EQ(view.activePackageName, c.slot == 1 ? "com.zandel.a" : "com.zandel.b");
        EXPECT_EQ(view.GetComponent<engine::Image>()->color().a, 1.0f);
        EXPECT_EQ(view.GetComponent<engine::Image>()->sprite(), view.shownSprite());
        EXPECT_TRUE(view.gameObject().transform().children().front()->gameObject().activeSelf());  // the badge
        // Showing the picture logs one impression with one parameter, and the frames run since
        // then haven't logged it again.
        EXPECT_EQ(Events(game, "duz_impression").size(), 1u);

        // A forced change with nothing ready hides the view again rather than leaving an empty frame.
        DUZ_Manager::Instance.Get()->advertData.clear();
        // No frame runs between this and the checks, so the view has to hide while the event is
        // being raised.
        DUZ_Manager::OnForceChangeWanted.Raise();
        EXPECT_FALSE(view.isTextureAssigned);
        EXPECT_EQ(view.GetComponent<engine::Image>()->color().a, 0.0f);
    }
}

TEST(DuzViews, ATapOpensTheStorePageOverHttpsOnly) {
    // Two addresses open and six are refused, each for the reason given. A scheme in capitals is
    // still https. In the address with an @, the part before it is a user name and the real host
    // is elsewhere.test, so the name a reader sees first is not where it leads.
    const struct {
        const char* url;
        const char* refusal;  // null: the page opens
    } cases[] = {
        {kStore, nullptr},
        {"HTTPS://store.test/app", nullptr},
        {"intent://details?id=com.zandel.pebblewickfarm#Intent;scheme=market;end", "not an https address"},
        {"javascript:alert(1)", "not an https address"},
        {"file:///etc/passwd", "not an https address"},
        {"https://store.test@elsewhere.test/app", "names a user before the host"},
        {"https:///app", "has no host"},
        {"https://store.test/app\nDUZ: a forged log line", "control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        GameScene game;
        // The recording opener is set before the screen opens, so no tap starts a browser. The
        // cast holds because the service just set is the object created on the same line.
        auto& opener = static_cast<engine::RecordedUrlOpener&>(
            game.scene.services().Set<engine::UrlOpener>(std::make_shared<engine::RecordedUrlOpener>()));
        game.ui->OpenScreenNamed("levelSelectScreen");
        game.Frames(5);
        LoadAdverts(game, {{"com.zandel.pebblewickfarm", c.url}});
        // Warnings from setting up the scene are thrown away here, so the single one counted below
        // comes from the tap.
        GameScene::TakeWarnings();
        game.Click("Level Select/Promo");
        game.Frames(5);
        // The opener must receive the address exactly as the advert gave it, so the capitals in
        // HTTPS are kept. A refusal must leave the list empty.
        EXPECT_EQ(opener.opened(), c.refusal ? std::vector<std::string>{} : std::vector<std::string>{c.url});
        if (!c.refusal) {
            // The click names the promoted package with underscores in place of its dots.
            EXPECT_EQ(Events(game, "duz_click"),
                      (std::vector<std::pair<std::string, std::string>>{
                          {"com_zandel_checkpointdrive_main_", "com_zandel_pebblewickfarm"}}));
        } else {
            // A refused tap doesn't count as a click, and its one trace is the warning.
            EXPECT_EQ(Events(game, "duz_click").size(), 0u);
            const std::vector<std::string> warnings = GameScene::TakeWarnings();
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(std::string(c.refusal) + "); nothing is opened"), std::string::npos)
                << warnings[0];
            // One case carries a line break followed by text that looks like a log entry. The
            // warning must stay on one line, or that text would read as an entry of its own.
            EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << "the address reached the log";
        }
    }
}

}  // namespace
}  // namespace game
