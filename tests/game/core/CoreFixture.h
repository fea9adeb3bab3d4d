/*
 * Runs a SaveDataManager in a started scene over storage that can be made to throw, so tests can
 * check both what is stored and how failures are reported. CoreScene installs a FlakyPreferences,
 * seeds it, subscribes to the static events, then creates the store and starts the scene. A test
 * then sets a fail flag, calls the store and looks at prefs->inner, the recorded lists or
 * TakeErrors. The log and the events are shared by the whole process, so the constructor empties
 * the log and the destructor removes the subscriptions.
 */
#pragma once
// A headless scene with a preferences store that can be told to fail, the save store on one object and
// the label events recorded, as the game core runs before the screens exist.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/io/Preferences.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/UIManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

// An in-memory store whose reads, writes or wipes throw PreferencesError while told to.
class FlakyPreferences final : public engine::Preferences {
  public:
    bool failReads = false;
    bool failWrites = false;
    // Wiping has its own flag, so a test can let single writes succeed while DeleteAll fails, or
    // the reverse.
    bool failDeleteAll = false;
    std::string reason = "disk full";

    std::string GetString(std::string_view key, std::string_view fallback = "") const override {
        if (failReads) throw engine::PreferencesError(reason);
        return inner.GetString(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override {
        if (failWrites) throw engine::PreferencesError(reason);
        inner.SetString(key, value);
    }
    int GetInt(std::string_view key, int fallback = 0) const override {
        if (failReads) throw engine::PreferencesError(reason);
        return inner.GetInt(key, fallback);
    }
    void SetInt(std::string_view key, int value) override {
        if (failWrites) throw engine::PreferencesError(reason);
        inner.SetInt(key, value);
    }
    // A lookup counts as a read and DeleteKey as a write, so each follows that flag. Save and Keys
    // never throw.
    bool HasKey(std::string_view key) const override {
        if (failReads) throw engine::PreferencesError(reason);
        return inner.HasKey(key);
    }
    void DeleteKey(std::string_view key) override {
        if (failWrites) throw engine::PreferencesError(reason);
        inner.DeleteKey(key);
    }
    void DeleteAll() override {
        if (failDeleteAll) throw engine::PreferencesError(reason);
        inner.DeleteAll();
    }
    void Save() override {}
    std::vector<std::string> Keys() const override { return inner.Keys(); }

    // Public so that tests can seed and inspect the contents without meeting the fail flags.
    engine::MemoryPreferences inner;
};

struct CoreSceneOptions {
    // Keys that exist before the scene starts (a previous run).
    std::function<void(engine::Preferences&)> seed = {};
    bool clearSavedData = false;
};

class CoreScene {
  public:
    explicit CoreScene(const CoreSceneOptions& options = {}) {
        engine::Log::Memory().Take();
        prefs = &static_cast<FlakyPreferences&>(
            scene.services().Set<engine::Preferences>(std::make_shared<FlakyPreferences>()));
        if (options.seed) options.seed(prefs->inner);
        // Subscribing comes before the store is created, so events raised while it wakes or starts
        // are recorded too.
        cashToken =
            UIManager::OnCashChanged.Subscribe([this](std::string text) { cashTexts.push_back(text); });
        completedToken = UIManager::OnLevelCompletedChanged.Subscribe(
            [this](int completed, int total) { completedLabels.emplace_back(completed, total); });
        failedToken =
            SaveDataManager::OnSaveFailed.Subscribe([this](std::string why) { failures.push_back(why); });
        {
            // The batch holds back waking until the scope ends, so ClearSavedData is already set
            // when the store wakes and reads it.
            auto batch = scene.BeginBatch();
            store = &scene.CreateObject("SaveData").AddComponent<SaveDataManager>();
            store->ClearSavedData = options.clearSavedData;
        }
        scene.Start();
    }
    ~CoreScene() {
        // The handlers capture this, and the events outlive it. The scene is the first member and
        // so is destroyed last, after the lists; a handler still subscribed then could write to a
        // dead list.
        UIManager::OnCashChanged.Unsubscribe(cashToken);
        UIManager::OnLevelCompletedChanged.Unsubscribe(completedToken);
        SaveDataManager::OnSaveFailed.Unsubscribe(failedToken);
    }
    CoreScene(const CoreScene&) = delete;
    CoreScene& operator=(const CoreScene&) = delete;

    // Error lines written since the last call.
    static std::vector<std::string> TakeErrors() {
        std::vector<std::string> out;
        // Take empties the log, so lines of other levels are lost to later calls as well.
        for (const auto& line : engine::Log::Memory().Take()) {
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        }
        return out;
    }

    engine::Scene scene;
    FlakyPreferences* prefs = nullptr;
    SaveDataManager* store = nullptr;
    std::vector<std::string> cashTexts;
    std::vector<std::pair<int, int>> completedLabels;
    std::vector<std::string> failures;

  private:
    engine::EventToken cashToken = 0;
    engine::EventToken completedToken = 0;
    engine::EventToken failedToken = 0;
};

}  // namespace game::testing
