// The rating prompt through the shipped scene, pressed as the player presses it: the history its first
// step stores and whether the session asks again, the stars and where Submit leads, the store's review
// owned by the prompt, and the back key over it.

#include "sdk/review/ReviewService.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// The analytics wrapper's two-argument events send nothing; each leaves one notice line.
int TwoArgumentEvents() {
    int count = 0;
    for (const auto& line : engine::Log::Memory().Take())
        count += line.text.rfind("Obsolete! Firebase event logging", 0) == 0 ? 1 : 0;
    return count;
}

bool Shown(GameScene& game, const std::string& path) {
    const engine::GameObject* object = game.scene.FindByPath("Canvas/Screens/Rating/Card/" + path);
    if (!object) throw std::runtime_error("no object Rating/Card/" + path);
    return object->activeInHierarchy();
}

// Which of the five filled stars are switched on, "-" for one off: "**---".
std::string FilledStars(GameScene& game) {
    std::string row;
    for (int i = 1; i <= 5; ++i) {
        const std::string path =
            "Canvas/Screens/Rating/Card/Stars Step/Star " + std::to_string(i) + "/Earned";
        row += game.scene.FindByPath(path)->activeSelf() ? '*' : '-';
    }
    return row;
}

std::string MessageBoxText(GameScene& game, const char* part) {
    engine::GameObject* object =
        game.scene.FindByPath(std::string("Canvas/Screens/Message Box/Card/") + part);
    return object->GetComponent<engine::Text>()->text();
}

// The prompt over the garage, as the session opens it.
void OpenPrompt(GameScene& game) {
    game.ui->OpenModalScreenNamed("ratingScreen");
    game.Frames(1);
    ASSERT_EQ(game.Current(), "ratingScreen");
}

struct History {
    bool first = false;
    bool answer = false;
    bool second = false;
    bool operator==(const History&) const = default;
};

std::ostream& operator<<(std::ostream& out, const History& h) {
    return out << "{first " << h.first << ", answer " << h.answer << ", second " << h.second << "}";
}

// What the player does at the prompt's first step.
enum class Answer { None, No, Yes };

// One run answers (or not); the next run starts from what was saved and asks whether the session would
// open the prompt again once two levels are done.
TEST(RatingPrompt, TheFirstStepsAnswerIsStoredAndDecidesWhetherThePromptComesBack) {
    const struct {
        const char* name;
        History before;
        Answer answer;
        History after;
        int events;  // two-argument events: the answer, and the stars after a yes
        bool again;
    } cases[] = {
        {"none yet, left unanswered", {}, Answer::None, {}, 0, true},
        {"first no", {}, Answer::No, {true, false, false}, 1, true},
        {"first yes, any stars", {}, Answer::Yes, {true, true, false}, 2, false},
        {"second answer no", {true, false, false}, Answer::No, {true, false, true}, 1, false},
        {"second answer yes", {true, false, false}, Answer::Yes, {true, false, true}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptPreferences kept;
        {
            GameScene game({[&c](engine::Preferences& prefs) {
                SettingsData settings;
                settings.firstRatingPrompt = c.before.first;
                settings.firstRatingPromptAnswer = c.before.answer;
                settings.secondRatingPrompt = c.before.second;
                prefs.SetString("SettingsData", SaveDataManager::EncodeData(settings));
            }});
            OpenPrompt(game);
            TwoArgumentEvents();
            if (c.answer == Answer::No) game.Click("Rating/Card/Enjoying Step/Not Now");
            if (c.answer == Answer::Yes) {
                game.Click("Rating/Card/Enjoying Step/Yes");
                game.Click("Rating/Card/Stars Step/Star 2");
                game.Click("Rating/Card/Stars Step/Submit");
            }
            EXPECT_EQ(TwoArgumentEvents(), c.events);
            EXPECT_EQ(game.Current(), c.answer == Answer::None ? "ratingScreen" : "garageScreen");
            kept.Keep(*game.prefs);
        }
        GameScene next({kept.Seed()});
        const SettingsData& stored = next.store->settings;
        EXPECT_EQ(
            (History{stored.firstRatingPrompt, stored.firstRatingPromptAnswer, stored.secondRatingPrompt}),
            c.after);
        next.levels->currentSessionLevelCompleted = 2;
        next.session->AskRating();
        EXPECT_EQ(next.Current() == "ratingScreen", c.again);
    }
}

// After a yes: Submit shows once a star is chosen; the last star chosen counts; more than three go on
// to the store step, up to three close the prompt with the thank-you over the screen below.
TEST(RatingPrompt, StarsChosenAndWhereSubmitLeads) {
    const struct {
        std::vector<int> taps;
        const char* filled;
        bool storeStep;
    } cases[] = {
        {{3}, "***--", false},
        {{4}, "****-", true},
        {{5, 2}, "**---", false},
        {{1, 5}, "*****", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filled);
        GameScene game;
        OpenPrompt(game);
        game.Click("Rating/Card/Enjoying Step/Yes");
        EXPECT_FALSE(Shown(game, "Enjoying Step"));
        EXPECT_EQ(FilledStars(game), "-----");
        EXPECT_THROW(game.Click("Rating/Card/Stars Step/Submit"), std::runtime_error) << "no star chosen yet";
        for (const int star : c.taps) game.Click("Rating/Card/Stars Step/Star " + std::to_string(star));
        EXPECT_EQ(FilledStars(game), c.filled);
        EXPECT_EQ(game.ui->ratingScreen->selectedStars(), c.taps.back());
        TwoArgumentEvents();
        game.Click("Rating/Card/Stars Step/Submit");
        EXPECT_EQ(TwoArgumentEvents(), 1) << "rate_promp_stars";
        if (c.storeStep) {
            EXPECT_EQ(game.Current(), "ratingScreen");
            EXPECT_FALSE(Shown(game, "Stars Step"));
            EXPECT_TRUE(Shown(game, "Store Step"));
            EXPECT_FALSE(game.box->gameObject().activeSelf());
        } else {
            EXPECT_EQ(game.Current(), "garageScreen");
            EXPECT_TRUE(game.Stack().empty());
            EXPECT_TRUE(game.box->gameObject().activeSelf());
            EXPECT_EQ(MessageBoxText(game, "Title"), "Thanks for your feedback!");
            EXPECT_EQ(MessageBoxText(game, "Message"), "Rating submitted successfully!");
        }
    }
}

// The prompt fetches the review information the first time it shows; "Rate now" launches the flow with
// it and closes at once, so the launch's own close later never runs; "Not now" only closes.
TEST(RatingPrompt, TheStoreStepHandsOverToTheReviewTheFirstShowingFetched) {
    for (const bool rateNow : {true, false}) {
        SCOPED_TRACE(rateNow ? "Rate now" : "Not now");
        GameScene game;
        auto* review = game.scene.services().Get<sdk::ReviewService>();
        ASSERT_NE(review, nullptr);
        review->SetLaunchOutcome(sdk::ReviewError::None, 0.1, false);
        OpenPrompt(game);
        game.Seconds(1.0);
        const std::uint64_t token = game.session->playReviewInfo();
        EXPECT_NE(token, 0u);
        game.Click("Rating/Card/Enjoying Step/Yes");
        game.Click("Rating/Card/Stars Step/Star 5");
        game.Click("Rating/Card/Stars Step/Submit");
        GameScene::TakeWarnings();
        game.Click(rateNow ? "Rating/Card/Store Step/Rate Now" : "Rating/Card/Store Step/Not Now");
        EXPECT_EQ(game.Current(), "garageScreen");
        game.Seconds(1.0);
        EXPECT_EQ(game.Current(), "garageScreen");
        EXPECT_TRUE(GameScene::TakeWarnings().empty()) << "nothing closes a second time";
        std::vector<std::uint64_t> launched;
        for (const sdk::ReviewEvent& e : review->History())
            if (e.kind == sdk::ReviewEventKind::LaunchAsked) launched.push_back(e.token);
        EXPECT_EQ(launched, rateNow ? std::vector<std::uint64_t>{token} : std::vector<std::uint64_t>{});
    }
}

// Closed before the store answered, the fetch stops and keeps nothing; a later showing in the same run
// does not fetch again.
TEST(RatingPrompt, TheFetchBelongsToThePromptAndRunsOnceARun) {
    GameScene game;
    auto* review = game.scene.services().Get<sdk::ReviewService>();
    OpenPrompt(game);
    game.Click("Rating/Card/Enjoying Step/Not Now");
    game.Seconds(1.0);
    EXPECT_EQ(game.session->playReviewInfo(), 0u);
    OpenPrompt(game);
    game.Seconds(1.0);
    int requests = 0;
    for (const sdk::ReviewEvent& e : review->History())
        requests += e.kind == sdk::ReviewEventKind::RequestAsked;
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(game.session->playReviewInfo(), 0u);
}

// The back screen covers the prompt; back again, the prompt starts over at its first step.
TEST(RatingPrompt, BackKeyOverThePromptReturnsToItsFirstStep) {
    GameScene game;
    OpenPrompt(game);
    game.Click("Rating/Card/Enjoying Step/Yes");
    game.Click("Rating/Card/Stars Step/Star 4");
    game.PressBack();
    EXPECT_EQ(game.Current(), "backscreen");
    game.PressBack();
    EXPECT_EQ(game.Current(), "ratingScreen");
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"garageScreen"}));
    EXPECT_TRUE(Shown(game, "Enjoying Step"));
    EXPECT_FALSE(Shown(game, "Stars Step"));
    EXPECT_FALSE(Shown(game, "Stars Step/Submit"));
    EXPECT_EQ(FilledStars(game), "-----");
}

}  // namespace
}  // namespace game::testing
