// The screen manager: the order of a screen change's steps, the modal stack, the message box and its
// hooks, the in-level strip's countdown, the labels, and a failed save told to the player.

#include "game/ui/CashTextHandler.h"
#include "game/ui/CompletedTextHandler.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// A screen that writes down its steps, with whether its object was active at the time.
class RecordingScreen : public UIScreenHandler {
  public:
    // Points at the fixture's list and is not owned. It stays null until Screen() sets it, and
    // Note() uses it without a check, so a screen made any other way must set it before its first
    // step.
    std::vector<std::string>* steps = nullptr;
    void OnPopupMessageShow() override { Note("popup shown"); }
    void OnPopupMessageClose() override { Note("popup closed"); }

  protected:
    void OpenSetup() override { Note("open"); }
    void CloseSetup() override { Note("close"); }

  private:
    // The suffix tells the order of a step and the object's activation. "A close (shown)" means A
    // was still active while it closed, and "B open" without the suffix means B was set up before
    // it was activated.
    void Note(const std::string& step) {
        steps->push_back(gameObject().name() + " " + step + (gameObject().activeSelf() ? " (shown)" : ""));
    }
};

class ScreensTest : public ::testing::Test {
  protected:
    // The object is switched off before the component is added, so a screen starts hidden and its
    // first "open" carries no "(shown)". All screens made here write to the same list, which
    // therefore holds their steps in the order they happened.
    RecordingScreen& Screen(const std::string& name) {
        engine::GameObject& object = game.scene.CreateObject(name);
        object.SetActive(false);
        auto& screen = object.AddComponent<RecordingScreen>();
        screen.steps = &steps;
        return screen;
    }

    GameScene game;
    std::vector<std::string> steps;
};

TEST_F(ScreensTest, TheNewScreenIsSetUpAfterTheOldOneClosesAndBeforeItShows) {
    RecordingScreen& a = Screen("A");
    RecordingScreen& b = Screen("B");
    game.ui->OpenScreen(&a);
    game.ui->OpenScreen(&b);
    EXPECT_EQ(steps, (std::vector<std::string>{"A open", "A close (shown)", "B open"}));
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_TRUE(b.gameObject().activeSelf());
    steps.clear();
    game.ui->OpenScreen(&b);  // the same screen: closed and shown again, not set up
    EXPECT_EQ(steps, (std::vector<std::string>{"B close (shown)"}));
    EXPECT_TRUE(b.gameObject().activeSelf());
    EXPECT_EQ(game.ui->CurrentScreen(), &b);
}

TEST_F(ScreensTest, AModalReturnsToTheScreenBelowWhichIsSetUpAfresh) {
    RecordingScreen& level = Screen("Level");
    RecordingScreen& garage = Screen("Garage");
    RecordingScreen& select = Screen("Select");
    game.ui->OpenScreen(&level);
    // The depth is measured after Level opens instead of being assumed to be zero, because a scene
    // may already have entries on its stack. The later checks compare with this number.
    const std::size_t below = game.ui->ScreenStack().size();
    game.ui->OpenModalScreen(&garage);
    // Opening a modal pushes the screen it covers, not the modal itself, so the top entry is Level
    // while Garage is current.
    EXPECT_EQ(game.ui->ScreenStack().back(), &level);
    game.ui->OpenScreen(&select);  // left by another route: the entry stays
    EXPECT_EQ(game.ui->ScreenStack().size(), below + 1);
    steps.clear();
    // The close acts on whichever screen is current, here Select, and then goes back to the
    // stacked entry. Garage does not appear in the steps because it had already closed when Select
    // replaced it, before the list was cleared.
    game.ui->CloseCurrentModalScreen();
    EXPECT_EQ(game.ui->CurrentScreen(), &level);
    EXPECT_EQ(steps, (std::vector<std::string>{"Select close (shown)", "Level open"}));
    EXPECT_EQ(game.ui->ScreenStack().size(), below);
}

// The stack is drained first, so the last close has no entry to return to. Screen a is opened
// after the drain and must stay current, with a warning as the only trace of the refused close.
TEST_F(ScreensTest, ClosingAModalWithNothingBelowChangesNothing) {
    while (!game.ui->ScreenStack().empty()) game.ui->CloseCurrentModalScreen();
    RecordingScreen& a = Screen("A");
    game.ui->OpenScreen(&a);
    game.ui->CloseCurrentModalScreen();
    EXPECT_EQ(game.ui->CurrentScreen(), &a);
    EXPECT_FALSE(GameScene::TakeWarnings().empty());
}

TEST_F(ScreensTest, TheMessageBoxLiesOverTheScreenAndTellsIt) {
    RecordingScreen& a = Screen("A");
    game.ui->OpenScreen(&a);
    steps.clear();
    int shown = 0;
    int closedFirst = 0;
    int closedSecond = 0;
    game.box->ShowPopupMessage(
        "One", "first", [&] { ++shown; }, [&] { ++closedFirst; });
    // Showing a second message replaces the first without closing it, so the first message's close
    // hook is dropped and its counter stays at 0. The null argument shows that the shown hook may
    // be left out.
    game.box->ShowPopupMessage("Two", "second", nullptr, [&] { ++closedSecond; });
    EXPECT_EQ(game.box->title(), "Two");
    EXPECT_EQ(game.box->message(), "second");
    EXPECT_TRUE(game.box->visible());
    game.box->ClosePopupMessage();
    EXPECT_FALSE(game.box->visible());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closedFirst, 0);  // replaced before it closed
    EXPECT_EQ(closedSecond, 1);
    // The screen is told of both messages but of one close, so shown and closed calls do not come
    // in pairs. The suffix on all three entries shows that the screen below stays active while the
    // box is up.
    EXPECT_EQ(steps, (std::vector<std::string>{"A popup shown (shown)", "A popup shown (shown)",
                                               "A popup closed (shown)"}));
    EXPECT_EQ(game.ui->CurrentScreen(), &a);
}

TEST(Strip, TheCountdownRunsOnGameTimeAndHidesWhatItFinds) {
    GameScene game;
    game.Play(1);
    // Starts a countdown of 2.0 s of game time. The 3 s spent paused below would outlast it if
    // pausing did not stop it.
    game.strip->ShowMessage("Gem Collected!", true, 2.0f);
    game.session->SetPause(true);
    game.Seconds(3.0);
    EXPECT_TRUE(game.strip->visible());  // paused: the countdown stands still
    game.session->SetPause(false);
    game.Seconds(1.0);
    // By now 1.0 s of the first countdown has run. The new text neither restarts nor extends it,
    // although it is given 3.0 s itself: the strip is still visible at 1.5 s and hidden at 2.1 s,
    // past the original 2.0 s.
    game.strip->ShowMessage("You have to drive through all checkpoints.", false, 3.0f);
    game.Seconds(0.5);
    EXPECT_TRUE(game.strip->visible());
    game.Seconds(0.6);  // the earlier countdown ends and takes this message with it
    EXPECT_FALSE(game.strip->visible());
}

TEST(Labels, CashAndProgressLabelsFollowTheRecords) {
    GameScene game;
    engine::GameObject& cashObject = game.scene.CreateObject("Cash");
    auto& cashText = cashObject.AddComponent<engine::Text>();
    cashObject.AddComponent<CashTextHandler>();
    engine::GameObject& doneObject = game.scene.CreateObject("Done");
    auto& doneText = doneObject.AddComponent<engine::Text>();
    doneObject.AddComponent<CompletedTextHandler>();
    // One frame lets the handlers write their first texts. No frame runs between the later changes
    // and their checks, so the labels have to follow the record as it changes and not on the next
    // update.
    game.Frames(1);
    EXPECT_EQ(cashText.text(), "0");
    EXPECT_EQ(doneText.text(), "Completed 0/20");
    game.progress().ChangeCashAmount(1234567);
    // Two stars in one level count as one completed level, so the label goes to 1 and not to 2.
    game.progress().SetLevelStar(1, 2);
    EXPECT_EQ(cashText.text(), "1,234,567");
    EXPECT_EQ(doneText.text(), "Completed 1/20");
}

TEST(SaveFailures, AreToldToThePlayerInTheMessageBox) {
    GameScene game;
    // From here the store refuses writes. The cash change saves at once, so that single call is
    // enough to bring up the box.
    game.prefs->failWrites = true;
    game.progress().ChangeCashAmount(500);
    EXPECT_TRUE(game.box->visible());
    EXPECT_EQ(game.box->title(), "Progress not saved");
    // Looks for the reason given by the store anywhere in the message, so the wording around it
    // can change without breaking the test.
    EXPECT_NE(game.box->message().find("disk full"), std::string::npos);
    EXPECT_EQ(game.progress().totalCash, 500);  // kept in memory
}

}  // namespace
}  // namespace game::testing
