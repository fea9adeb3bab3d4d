// The share prompt: a request waits for the next frame and reaches the device's share sheet through the
// intent layer (the chooser when asked), the last request of a frame wins, and every failure is a log
// line, never an exception. On the desktop the share goes on the clipboard with a toast.
#include "PlatformFixture.h"

#include "engine/core/Clipboard.h"
#include "engine/core/GameObject.h"
#include "game/platform/ShareManager.h"
#include "sdk/android/IntentLayer.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::HasLine;
using testing::PlatformScene;

struct ShareScene : PlatformScene {
    explicit ShareScene(const testing::PlatformSceneOptions& options = {}) : PlatformScene(options) {
        share = &scene.CreateObject("ShareManager").AddComponent<ShareManager>();
        Frames(1);  // its Start
    }
    const std::vector<sdk::SharedContent>& shares() const { return host->device().shares(); }
    ShareManager* share = nullptr;
};

TEST(ShareManager, SharesTextOnTheNextFrameDirectlyOrThroughTheChooser) {
    struct Case {
        bool forceChooseShareApp;
        bool shareAppIcon;
        bool chooser;
        const char* title;
    };
    for (const Case c : {Case{false, false, false, ""}, Case{true, false, true, "Share Via"},
                         Case{false, true, false, ""}, Case{true, true, true, "Share Via"}}) {
        SCOPED_TRACE(::testing::Message() << "force " << c.forceChooseShareApp << ", icon " << c.shareAppIcon);
        ShareScene s;
        ASSERT_TRUE(s.share->androidObjectsReady);
        s.share->SharePrompt("I finished level 2", "Checkpoint Drive", c.forceChooseShareApp, c.shareAppIcon);
        EXPECT_TRUE(s.share->isShareScheduled());
        EXPECT_TRUE(s.shares().empty());
        s.Frames(1);
        EXPECT_FALSE(s.share->isShareScheduled());
        ASSERT_EQ(s.shares().size(), 1u);
        const sdk::SharedContent& shared = s.shares()[0];
        // The icon variant shares the same text-only intent.
        EXPECT_EQ(shared.type, "text/plain");
        EXPECT_EQ(shared.subject, "Checkpoint Drive");
        EXPECT_EQ(shared.text, "I finished level 2");
        EXPECT_EQ(shared.stream, "");
        EXPECT_EQ(shared.flags, sdk::kFlagGrantReadUriPermission);
        EXPECT_EQ(shared.chooser, c.chooser);
        EXPECT_EQ(shared.chooserTitle, c.title);
        // Headless there is no clipboard: recorded only.
        EXPECT_FALSE(shared.copied);
        s.Frames(2);
        EXPECT_EQ(s.shares().size(), 1u) << "a request is shared once";
    }
}

TEST(ShareManager, TwoRequestsInOneFrameShareOnlyTheSecond) {
    ShareScene s;
    s.share->SharePrompt("first", "one", false, false);
    s.share->SharePrompt("second", "two", true, false);
    s.Frames(1);
    ASSERT_EQ(s.shares().size(), 1u);
    EXPECT_EQ(s.shares()[0].text, "second");
    EXPECT_TRUE(s.shares()[0].chooser);
}

TEST(ShareManager, FailuresAreLoggedAndOpenNothing) {
    // Preparing failed: the thread cannot attach to the VM.
    ShareScene broken({.settings = {"android.attachFails=true"}});
    EXPECT_FALSE(broken.share->androidObjectsReady);
    EXPECT_TRUE(HasLine(PlatformScene::TakeLog(),
                        "[error] Failed to get app icon! the thread could not attach to the Java VM"));
    broken.share->SharePrompt("hello", "subject", true, false);
    broken.Frames(1);
    EXPECT_TRUE(HasLine(PlatformScene::TakeLog(), "[error] Android native objects were not ready! Share action failed!"));
    EXPECT_TRUE(broken.shares().empty());

    // An image the app's file provider does not serve (this device has no data folder): the share fails.
    ShareScene s;
    PlatformScene::TakeLog();
    s.share->DoSharePromptAndroid("hello", "subject", false, "/etc/passwd");
    EXPECT_TRUE(HasLine(PlatformScene::TakeLog(),
                        "[error] Failed to share! java.lang.IllegalArgumentException: Failed to find configured "
                        "root that contains /etc/passwd"));
    EXPECT_TRUE(s.shares().empty());
}

class FakeClipboard final : public engine::Clipboard {
  public:
    bool SetText(std::string_view value) override {
        text = value;
        return accepts;
    }
    std::string text;
    bool accepts = true;
};

TEST(ShareManager, OnTheDesktopAShareGoesOnTheClipboardWithAToast) {
    for (const bool accepts : {true, false}) {
        ShareScene s;
        auto& clipboard = static_cast<FakeClipboard&>(
            s.scene.services().Set<engine::Clipboard>(std::make_shared<FakeClipboard>()));
        clipboard.accepts = accepts;
        s.share->SharePrompt("I finished level 3", "Checkpoint Drive", true, false);
        s.Frames(1);
        EXPECT_EQ(clipboard.text, "Checkpoint Drive\nI finished level 3");
        ASSERT_EQ(s.shares().size(), 1u);
        EXPECT_EQ(s.shares()[0].copied, accepts);
        const auto toasts = s.host->device().ActiveToasts();
        if (accepts) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0].text, "Copied to the clipboard: paste it to share");
        } else {
            EXPECT_TRUE(toasts.empty()) << "no toast claims a copy the system refused";
        }
    }
}

TEST(ShareManager, ALaterManagerLeavesTheInstanceAlone) {
    ShareScene s;
    auto& second = s.scene.CreateObject("Second").AddComponent<ShareManager>();
    s.Frames(1);
    EXPECT_EQ(ShareManager::instance.Get(), s.share);
    EXPECT_TRUE(second.enabled());
}

}  // namespace
}  // namespace game
