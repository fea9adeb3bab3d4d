// A fault named on the command line or the control endpoint hits exactly the targets it names.
#include "tools/feed-server/Faults.h"

#include <gtest/gtest.h>

namespace feedserver {
namespace {

// Turns fault names into choices and switches them on and off in a FaultSet. ParseFaultChoice
// reads a name with an optional target and returns either a choice marking feed and images, or
// nothing and an error text. Set applies such a choice, after which For gives the fault for one
// target and Handshake the certificate fault. The help test walks the fault values by index, so it
// also covers ones added later within kFaultCount.
TEST(FaultChoice, NamesAndTargets) {
    struct Case {
        const char* text;
        bool ok, feed, images;
    };
    const Case cases[] = {
        {"slow", true, true, true},              // both targets unless limited
        {"slow:images", true, false, true},
        {"invalid-json", true, true, false},     // feed-only faults never reach a picture
        {"image-bomb", true, false, true},
        {"image-bomb:feed", false, false, false},
        {"bad-cert:images", false, false, false},  // a handshake does not know what will be asked
        {"slow:video", false, false, false},
        {"slow:", false, false, false},
        {"bogus", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto choice = ParseFaultChoice(c.text, &error);
        ASSERT_EQ(choice.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            // A refused text has no choice to look into, so the target checks must be skipped.
            continue;
        }
        EXPECT_EQ(choice->feed, c.feed);
        EXPECT_EQ(choice->images, c.images);
    }
}

TEST(FaultChoice, AnUnknownNameListsTheKnownOnes) {
    std::string error;
    ParseFaultChoice("stalled", &error);
    EXPECT_NE(error.find("'stalled'"), std::string::npos);
    EXPECT_NE(error.find("stall, truncated"), std::string::npos);
}

// A fault added without its summary would show a bare name in --help.
TEST(FaultHelp, EveryFaultHasALineThatSaysWhatItDoes) {
    const std::string help = FaultHelp();
    for (int i = 0; i < kFaultCount; ++i) {
        const std::string name(FaultName(static_cast<Fault>(i)));
        SCOPED_TRACE(name);
        // The spaces on both sides make the whole name match, not a part of a longer one.
        const auto at = help.find("  " + name + " ");
        ASSERT_NE(at, std::string::npos);
        const std::string line = help.substr(at, help.find('\n', at) - at);
        // Two leading spaces, the name and one space take up the name's length plus 3, so at least
        // 18 more characters must follow. For "slow" the line needs 25 or more.
        EXPECT_GT(line.size(), name.size() + 20) << line;
    }
}

TEST(FaultSet, TheFirstFaultOnForATargetAnswersAndHandshakesAreApart) {
    FaultSet set;
    std::string error;
    set.Set(*ParseFaultChoice("truncated:images", &error), true);
    set.Set(*ParseFaultChoice("status-500", &error), true);
    set.Set(*ParseFaultChoice("expired-cert", &error), true);
    EXPECT_EQ(set.For(Target::Feed), Fault::Status500);
    // The truncated fault was switched on first, yet status-500 answers, so the order of switching
    // on does not decide.
    EXPECT_EQ(set.For(Target::Images), Fault::Status500);
    EXPECT_EQ(set.Handshake(), Fault::ExpiredCert);
    EXPECT_EQ(set.Describe(), (std::vector<std::string>{"status-500", "truncated:images", "expired-cert"}));

    // Switching off one target narrows the fault to the other. The feed is then left without a
    // fault, as truncated covers images only, and the description gains the ":images" suffix.
    set.Set(*ParseFaultChoice("status-500:feed", &error), false);
    EXPECT_EQ(set.For(Target::Feed), std::nullopt);
    EXPECT_EQ(set.For(Target::Images), Fault::Status500);
    EXPECT_EQ(set.Describe(), (std::vector<std::string>{"status-500:images", "truncated:images", "expired-cert"}));
    set.Clear();
    EXPECT_EQ(set.For(Target::Images), std::nullopt);
    EXPECT_EQ(set.Handshake(), std::nullopt);
}

}  // namespace
}  // namespace feedserver
