/*
 * Gives cross-promotion tests a manager that runs without a network. A scene is built on the
 * platform fixture, the fake client is registered as its web service, and only then is the manager
 * added and configured. Requests the manager makes are answered from a map keyed by URL and
 * recorded for the test to inspect. Tests set the starting conditions through the options, advance
 * frames or run the feed to its end, then read the manager, the client and the service calls.
 */
#pragma once
// A headless scene with the platform services and a cross-promotion manager whose feeds come from a
// fake web client: each URL answers with the response a test gives it, at once.

#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "game/ads/DUZ_Manager.h"
#include "tests/game/platform/PlatformFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class FakeWebClient : public engine::net::WebClient {
  public:
    engine::AsyncResult<engine::net::WebResponse> Get(std::string url,
                                                      engine::net::WebRequestOptions options) override {
        // Recorded before the lookup, so URLs without an answer show up too.
        requests.push_back(url);
        maxBytes.push_back(options.maxBytes);
        engine::AsyncResult<engine::net::WebResponse> result;
        const auto found = responses.find(url);
        // The key is the full URL including any query; anything not in the map gets a 404. The
        // result is already set on return, so the client adds no delay.
        result.Set(found != responses.end()
                       ? found->second
                       : engine::net::WebResponse{engine::net::WebError::HttpStatus, 404, "not found", "", url});
        return result;
    }
    // Going offline changes only this answer; Get itself does not look at the flag.
    bool reachable() const override { return online; }

    std::map<std::string, engine::net::WebResponse> responses;
    std::vector<std::string> requests;
    std::vector<std::size_t> maxBytes;
    bool online = true;
};

inline engine::net::WebResponse Body(std::string body) {
    engine::net::WebResponse response;
    response.status = 200;
    response.body = std::move(body);
    return response;
}

inline constexpr const char* kFeed0 = "https://feed.test/ad/1.json";
inline constexpr const char* kFeed1 = "https://feed.test/ad/2.json";

// Each field has a default, so a test names just what it needs, but designated initialisers must
// follow the order of declaration.
struct DuzSceneOptions {
    std::vector<std::string> settings = {};
    std::function<void(engine::Preferences&)> seed = {};
    std::map<std::string, engine::net::WebResponse> responses = {};
    bool online = true;
    std::vector<std::string> urls = {kFeed0};
    // Slots whose rotation stays where the merge or the cache put it.
    std::vector<int> blacklistedSlots = {};
};

class DuzScene {
  public:
    // Settings and seed go to the platform's constructor, so seeded preferences such as a cache
    // are in place before the manager exists.
    explicit DuzScene(const DuzSceneOptions& options = {})
        : platform_({.settings = options.settings, .seed = options.seed}) {
        auto client = std::make_shared<FakeWebClient>();
        client->responses = options.responses;
        client->online = options.online;
        web = client.get();
        scene().services().Set<engine::net::WebClient>(client);
        // The batch stays open until the constructor ends, so the manager's fields are filled in
        // while it is still open.
        engine::Scene::Batch batch = scene().BeginBatch();
        manager = &scene().CreateObject("DUZ").AddComponent<DUZ_Manager>();
        manager->jsonUrls_android = options.urls;
        manager->advancedLogging = true;
        manager->blacklistedSlots = options.blacklistedSlots;
    }

    engine::Scene& scene() { return platform_.scene; }
    engine::MemoryPreferences& prefs() { return *platform_.prefs; }
    void Frames(int n) { platform_.Frames(n); }
    // Runs until the feed routine has ended (or 100 frames).
    void RunFeed() {
        // Any state other than idle or running ends the wait, not just success, and after 100
        // frames it returns regardless. Tests that need a finished feed therefore assert the state
        // afterwards.
        platform_.RunUntil(
            [this] {
                const std::string& state = manager->FeedState();
                return state != "idle" && state != "running";
            },
            100);
    }
    std::vector<std::string> CrashLog() const { return platform_.CrashLog(); }
    std::vector<sdk::ServiceCall> Calls(sdk::ServiceCallKind kind) const { return platform_.Calls(kind); }

    // Both pointers are borrowed: the scene's services keep the client and the scene keeps the
    // manager, so neither may be used once this object is gone.
    FakeWebClient* web = nullptr;
    DUZ_Manager* manager = nullptr;

  private:
    PlatformScene platform_;
};

}  // namespace game::testing
