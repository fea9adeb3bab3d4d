// One way to reach a shared object: a required system names the call the start-up is missing, and
// get-or-make returns the one object however many callers ask first.
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine::services_test {

struct Radar : SceneSystem {
    explicit Radar(int metres = 0) : range(metres) {}
    int range;
};
struct Ledger {
    explicit Ledger(int opening = 0) : balance(opening) {}
    int balance;
};

namespace {

TEST(SceneServices, RequireSystemThrowsNamingTheMissingAddSystemCall) {
    Scene scene;
    try {
        scene.RequireSystem<Radar>();
        FAIL() << "no Radar was added";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "the scene has no engine::services_test::Radar: call "
                  "scene.AddSystem<engine::services_test::Radar>() at start-up");
    }
    Radar& added = scene.AddSystem<Radar>(5);
    EXPECT_EQ(&scene.RequireSystem<Radar>(), &added);
}

TEST(SceneServices, GetOrMakeReturnsTheSameObjectAndMakesItOnce) {
    Scene scene;
    Ledger& ledger = scene.services().GetOrEmplace<Ledger>(10);
    EXPECT_EQ(&scene.services().GetOrEmplace<Ledger>(99), &ledger);
    EXPECT_EQ(ledger.balance, 10) << "the later arguments are not used";

    Radar& radar = scene.GetOrAddSystem<Radar>(3);
    EXPECT_EQ(&scene.GetOrAddSystem<Radar>(8), &radar);
    EXPECT_EQ(radar.range, 3);
    EXPECT_EQ(scene.GetSystem<Radar>(), &radar);
}

}  // namespace
}  // namespace engine::services_test
