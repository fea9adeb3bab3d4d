/*
 * Builds JSON snapshots of the session and the saved records for automation scripts. The two
 * registered lambdas build their JSON when they are called, not at registration, so a script sees
 * the state of that moment. A missing manager gives a present value of false instead of an error.
 */
#include "game/core/GameManagerAutomation.h"

#include "engine/audio/AudioListener.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/UrlOpener.h"
#include "engine/io/Record.h"
#include "game/core/GameManager.h"
#include "game/core/SaveDataManager.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

template <class T>
json RecordJson(const T& record) {
    return json::parse(engine::ToJson(record, engine::WriteOptions{.enumNames = true}));
}

json Session(engine::Scene& scene) {
    json out;
    const GameManager* session = GameManager::Instance.Get();
    out["present"] = session != nullptr;
    out["IsInGame"] = session && session->IsInGame;
    out["IsPaused"] = session && session->IsPaused;
    out["time_scale"] = scene.time().timeScale();
    out["listener_paused"] = engine::AudioListener::pause();
    out["currentSessionRatingPrompt"] = session && session->currentSessionRatingPrompt;
    out["prevPauseState"] = session && session->prevPauseState;
    // Without a session the flags above read false and these three keys are left out.
    if (session) {
        out["_currentReward"] = std::string(engine::EnumName(session->currentReward()));
        out["_isRewarded"] = session->isRewarded();
        out["store_page"] = session->StorePageUrl();
    }
    // The cast gives null for no opener or one that does not record, and the list is then empty.
    const auto* recorded =
        dynamic_cast<const engine::RecordedUrlOpener*>(scene.services().Get<engine::UrlOpener>());
    out["opened_urls"] = recorded ? recorded->opened() : std::vector<std::string>{};
    return out;
}

json Records() {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    if (!store) return json{{"present", false}};
    json progress = RecordJson(store->progress);
    // These totals are not stored fields, so they are added by hand. Stars of 3, 0 and 2 give
    // TotalStars 5, LevelsOpened 3 and LevelsCompleted 2.
    progress["TotalStars"] = store->progress.TotalStars();
    progress["LevelsOpened"] = store->progress.LevelsOpened();
    progress["LevelsCompleted"] = store->progress.LevelsCompleted();
    return json{{"present", true},
                {"settings", RecordJson(store->settings)},
                {"progress", progress},
                {"lastSaveError", store->lastSaveError()}};
}

}  // namespace

void RegisterSessionAutomation(engine::Scene& scene, engine::AutomationRegistry& registry) {
    // The lambda keeps a reference, so the scene must outlive its use.
    registry.AddSection("session", [&scene] { return Session(scene); });
    registry.AddSection("records", [] { return Records(); });
}

}  // namespace game
