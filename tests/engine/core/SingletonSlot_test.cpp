// The Instance slot of a manager: it empties with its instance and with its scene, so the next scene in
// the process starts clean, and a later duplicate is ignored or removes itself as the manager asks.
#include "engine/core/SingletonSlot.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::slot_test {

// Follows a static slot that holds the current instance of a manager. Manager claims the slot in
// Awake with the policy it was built with, and keeps the answer for the tests to read. The slot
// outlives each scene, so the first test passes it from holder to holder as an object, a component
// and finally a whole scene go away. The second test adds a duplicate to a running scene under
// each policy and checks what is left and what was logged.
class Manager : public Component {
  public:
    // One slot serves both tests, so a scene that left its instance behind would make the next
    // claim fail.
    static inline SingletonSlot<Manager> Instance;
    explicit Manager(Duplicates policy = Duplicates::Ignore) : policy_(policy) {}
    void Awake() override { claimed = Instance.Claim(*this, policy_); }
    bool claimed = false;

  private:
    Duplicates policy_;
};

namespace {

TEST(SingletonSlot, EmptiesWhenItsInstanceIsDestroyedAndWhenItsSceneGoes) {
    auto scene = std::make_unique<Scene>();
    Manager& first = scene->CreateObject("First").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance.Get(), nullptr) << "claimed in Awake, not before";
    scene->Start();
    EXPECT_EQ(Manager::Instance.Get(), &first);

    scene->Destroy(first.gameObject());
    // Built in the frame the first goes: the instance being destroyed gives way.
    Manager& second = scene->CreateObject("Second").AddComponent<Manager>();
    EXPECT_TRUE(second.claimed);
    scene->RunFrame();
    // The first manager was really destroyed during that frame, after the second had claimed the
    // slot. Its end must not empty a slot that it no longer holds.
    EXPECT_EQ(Manager::Instance.Get(), &second);
    // This time only the component is destroyed, not its object; that must empty the slot as well.
    scene->Destroy(second);
    scene->RunFrame();
    EXPECT_EQ(Manager::Instance.Get(), nullptr);

    scene->CreateObject("Third").AddComponent<Manager>();
    scene->RunFrame();
    ASSERT_NE(Manager::Instance.Get(), nullptr);
    scene.reset();
    EXPECT_EQ(Manager::Instance.Get(), nullptr) << "the scene's teardown empties the slot";

    Scene next;
    Manager& fresh = next.CreateObject("Fresh").AddComponent<Manager>();
    next.Start();
    EXPECT_TRUE(fresh.claimed) << "a stale instance of the last scene must not count as the first";
    EXPECT_EQ(Manager::Instance.Get(), &fresh);
}

TEST(SingletonSlot, ALaterDuplicateIsIgnoredOrRemovesItselfAsAsked) {
    struct Case {
        Duplicates policy;
        bool componentStays;
        bool objectStays;
        // Ends the expected warning and also names the case when a check fails.
        const char* fate;
    };
    for (const Case& c : {Case{Duplicates::Ignore, true, true, "stays inert"},
                          Case{Duplicates::DestroyComponent, false, true, "removes itself"},
                          Case{Duplicates::DestroyObject, false, false, "removes its object"}}) {
        SCOPED_TRACE(c.fate);
        Log::Memory().Take();
        // Declared inside the loop so that its teardown empties the slot before the next policy is
        // tried.
        Scene scene;
        Manager& first = scene.CreateObject("Managers").AddComponent<Manager>(c.policy);
        scene.Start();
        GameObject& later = scene.CreateObject("Level");
        Manager& duplicate = later.AddComponent<Manager>(c.policy);
        // Read before the frame runs, because two of the three policies remove the duplicate
        // during it.
        EXPECT_FALSE(duplicate.claimed);
        scene.RunFrame();

        EXPECT_EQ(Manager::Instance.Get(), &first);
        EXPECT_EQ(scene.Find("Level") != nullptr, c.objectStays);
        // With DestroyObject the frame has freed the object, so the reference may be used only
        // when the object stays.
        if (c.objectStays) {
            EXPECT_EQ(later.GetComponent<Manager>() != nullptr, c.componentStays);
        }
        const auto lines = Log::Memory().Take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_EQ(lines[0].text, std::string("engine::slot_test::Manager on 'Level' is a second "
                                             "instance ('Managers' is the first) and ") +
                                     c.fate);
    }
}

}  // namespace
}  // namespace engine::slot_test
