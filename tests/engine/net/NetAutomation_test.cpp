#include "engine/net/NetAutomation.h"

#include "TestCertificate.h"
#include "TestHttpsServer.h"
#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/net/CurlWebClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine::net {
namespace {

using nlohmann::json;

class Host : public Component {};

// What a game routine does: ask, await on the main thread, keep the answer.
Routine Fetch(WebClient& web, std::string url, std::optional<WebResponse>& out) {
    const AsyncResult<WebResponse> answer = web.Get(std::move(url));
    co_await answer;
    out = answer.Value();
}

class NetAutomationTest : public ::testing::Test {
  protected:
    NetAutomationTest() : server(test::TrustedCertificate()), scene(std::make_unique<VirtualClock>(0.1)) {
        settings.Override("net.ca_bundle=" + test::TrustedCertificate().certificate.string());
        InstallWebClient(scene, settings);
        RegisterNetAutomation(scene, registry);
        host = &scene.CreateObject("host").AddComponent<Host>();
        scene.Start();
    }
    // Frames until the routine has its answer; the bound only keeps a broken client from hanging.
    void RunUntil(const std::optional<WebResponse>& answer) {
        for (int i = 0; i < 60000 && !answer; ++i) {
            scene.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(answer.has_value());
    }

    // The server outlives the scene's client, so it never waits out a connection the client keeps open.
    test::TestHttpsServer server;
    Settings settings;
    Scene scene;
    AutomationRegistry registry;
    Host* host = nullptr;
};

TEST_F(NetAutomationTest, ARoutineAwaitsTheAnswerOnTheMainThreadAndTheStateShowsIt) {
    WebClient* web = scene.services().Get<WebClient>();
    ASSERT_NE(web, nullptr);
    std::optional<WebResponse> answer;
    host->StartRoutine(Fetch(*web, server.Url("/text?sig=abc"), answer));
    EXPECT_EQ(registry.State()["network"]["in_flight"], 1);
    RunUntil(answer);
    EXPECT_EQ(answer->body, "hello, web");

    const json network = registry.State()["network"];
    EXPECT_EQ(network["reachable"], true);
    EXPECT_EQ(network["in_flight"], 0);
    EXPECT_EQ(network["requests_made"], 1);
    EXPECT_EQ(network["requests"][0]["url"], server.Url("/text"));
    EXPECT_EQ(network["requests"][0]["outcome"], "None");
    EXPECT_EQ(network["requests"][0]["status"], 200);
}

TEST_F(NetAutomationTest, TheSwitchTurnsRequestsAwayWithoutSendingThem) {
    registry.Call("network_reachable", json::array({false}));
    EXPECT_EQ(registry.State()["network"]["reachable"], false);
    std::optional<WebResponse> answer;
    host->StartRoutine(Fetch(*scene.services().Get<WebClient>(), server.Url("/text"), answer));
    ASSERT_TRUE(answer.has_value()) << "an unreachable network answers before the routine's first wait";
    EXPECT_EQ(answer->error, WebError::Unreachable);
    EXPECT_EQ(server.requests(), 0);

    registry.Call("network_reachable", json::array({true}));
    answer.reset();
    host->StartRoutine(Fetch(*scene.services().Get<WebClient>(), server.Url("/text"), answer));
    RunUntil(answer);
    EXPECT_TRUE(answer->ok()) << answer->message;
    EXPECT_THROW(registry.Call("network_reachable", json::array({"yes"})), AutomationError);
}

}  // namespace
}  // namespace engine::net
