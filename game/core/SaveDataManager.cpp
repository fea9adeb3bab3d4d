/*
 * Moves the settings and progress records between memory and the preferences store. Awake claims
 * the single instance, optionally wipes the store, then loads. Loading decodes each entry, copies
 * a damaged one aside before a later save can overwrite it, and brings values into range. Saving
 * encodes both records, and its failures go through ReportFailure, so callers get no exception
 * from a refused write.
 */
#include "game/core/SaveDataManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SingletonSlot.h"
#include "engine/io/Preferences.h"
#include "engine/scenedata/ComponentType.h"

#include <exception>
#include <vector>

namespace game {

std::string_view SaveDataManager::KeyOf(SaveDataTypes type) {
    return engine::EnumName(type);
}

engine::Preferences* SaveDataManager::Store() const {
    return scene().services().Get<engine::Preferences>();
}

void SaveDataManager::Awake() {
    // A duplicate has to leave before the lines below, or it could wipe or reload the store on its
    // own.
    if (!Instance.Claim(*this, engine::Duplicates::DestroyComponent)) return;
    if (!Store()) {
        engine::Log::Error(
            "SaveDataManager: the scene has no preferences store; progress lasts for this run only");
    }
    // The wipe comes before the load, so old values are not read first. Without a store both steps
    // leave the records at their defaults.
    if (ClearSavedData) DeleteSavedData();
    LoadData();
}

void SaveDataManager::OnDestroy() {}

void SaveDataManager::ReportFailure(std::string_view what, const std::string& reason) {
    engine::Log::Error("{} failed: {}", what, reason);
    // Set before the event is raised, so a listener that asks lastSaveError() gets the current
    // reason.
    _lastSaveError = reason;
    OnSaveFailed.Raise(reason);
}

void SaveDataManager::Write(engine::Preferences& store, SaveDataTypes type, std::string_view text) {
    const std::string_view key = KeyOf(type);
    // KeyOf gives an empty key for a value outside the enum, for instance a 2 cast to the type.
    // Throwing keeps it from being written under an empty key.
    if (key.empty()) {
        throw engine::PreferencesError("no record has the type value " +
                                       std::to_string(static_cast<std::int32_t>(type)));
    }
    store.SetString(key, text);
}

void SaveDataManager::SaveData() {
    engine::Preferences* store = Store();
    if (!store) return ReportFailure("saving the preferences", "the scene has no preferences store");
    // The two writes are not one transaction: if the second throws, the new settings are already
    // in the store beside the old progress. The records in memory are unchanged, and the next save
    // writes both again.
    try {
        Write(*store, SaveDataTypes::SettingsData, EncodeData(settings));
        Write(*store, SaveDataTypes::ProgressData, EncodeData(progress));
    } catch (const std::exception& e) {
        return ReportFailure("saving the preferences", e.what());
    }
    _lastSaveError.clear();
}

// Data is stored as given, without encoding. LoadData expects the form EncodeData produces, and
// the live records do not change until it runs.
void SaveDataManager::SaveStringToPrefs(SaveDataTypes KeyName, const std::string& Data) {
    engine::Preferences* store = Store();
    if (!store) return ReportFailure("saving the preferences", "the scene has no preferences store");
    try {
        Write(*store, KeyName, Data);
    } catch (const std::exception& e) {
        ReportFailure("saving the preferences", e.what());
    }
}

namespace {

// Values that read but that the game cannot use are brought into range, each with a log line.
void CheckLoaded(ProgressData& progress) {
    progress.ClampLoaded();
}
// Settings need no range check; this overload lets the Load template make the same call for either
// record.
void CheckLoaded(SettingsData&) {}

}  // namespace

template <class T>
bool SaveDataManager::Load(engine::Preferences& store, SaveDataTypes type, T& record) {
    const std::string_view key = KeyOf(type);
    StoredValue stored;
    bool notText = false;
    try {
        stored = ReadStored(store, key);
        // Neither an absent key nor a number yields text, so HasKey separates a first run from an
        // entry of the wrong kind.
        notText = !stored.text && store.HasKey(key);
    } catch (const std::exception& e) {
        engine::Log::Error("loading the preferences failed: {}", e.what());
        return false;
    }
    const std::string text = stored.text.value_or("");
    // Each field that does not read takes its default alone; text that is no record at all gives the
    // defaults for every field. Either way the text is copied aside first.
    std::vector<engine::RecordError> badFields;
    std::string reason;
    try {
        // Thrown inside the try so that a number takes the same path as undecodable text:
        // defaults, a backup and one log line.
        if (notText) throw engine::PreferencesError("it holds a number, not text");
        record = text.empty() ? T{}
                              : engine::FromJson<T>(engine::Base64Decode(text), T{}, {.fieldErrors = &badFields});
    } catch (const std::exception& e) {
        reason = e.what();
        record = T{};
    }
    if (reason.empty() && badFields.empty()) {
        CheckLoaded(record);
        return true;
    }
    std::string kept;
    try {
        // The copy has to be made now, while the key still holds the old value, because the next
        // SaveData overwrites it. One copy serves all the bad fields, which is why its outcome is
        // kept as text for the lines below.
        kept = "its value is kept under \"" + KeepAside(store, key) + "\"";
    } catch (const std::exception& e) {
        kept = "nor can its value be copied aside (" + std::string(e.what()) + "), so the next save replaces it";
    }
    if (!reason.empty()) {
        engine::Log::Error("Preference \"{}\" cannot be read ({}); {} and the defaults are used", key, reason,
                           kept);
    }
    // The part of the path up to its first dot is cut off. Without a dot, find gives npos, and
    // npos + 1 wraps to 0, so the whole path is used.
    for (const engine::RecordError& field : badFields) {
        engine::Log::Error("Preference \"{}\": field \"{}\" cannot be read ({}); {}, this field takes its "
                           "default and the others are kept",
                           key, engine::detail::TopField(field.Path().substr(field.Path().find('.') + 1)),
                           field.what(), kept);
    }
    // Fields that did read may still be out of range, so a partly damaged record is checked as
    // well.
    CheckLoaded(record);
    return true;
}

void SaveDataManager::LoadData() {
    engine::Preferences* store = Store();
    // Load also returns true for a damaged record replaced by defaults, so bad settings do not
    // keep progress from loading; only a failing store does.
    if (!store) return;
    // A store that fails stops the load: what is not loaded yet keeps its values.
    if (Load(*store, SaveDataTypes::SettingsData, settings))
        Load(*store, SaveDataTypes::ProgressData, progress);
}

void SaveDataManager::DeleteSavedData() {
    engine::Preferences* store = Store();
    if (!store) return ReportFailure("deleting the saved data", "the scene has no preferences store");
    try {
        store->DeleteAll();
    } catch (const std::exception& e) {
        // The saved data is still there: leave the records as they are.
        return ReportFailure("deleting the saved data", e.what());
    }
    // With the keys gone, loading resets both live records to their defaults, and saving then
    // writes those back. Saving first would store the old progress again.
    LoadData();
    SaveData();
}

CD_REGISTER_COMPONENT(SaveDataManager);

void SaveDataManager::Describe(engine::ComponentType<SaveDataManager>& type) {
    // The live records are shown, not set: the store loads them when it is created.
    type.ReadOnly("settings", [](const SaveDataManager& m) -> const SettingsData& { return m.settings; })
        .ReadOnly("progress", [](const SaveDataManager& m) -> const ProgressData& { return m.progress; })
        .Operation("SaveData", &SaveDataManager::SaveData)
        .Operation("LoadData", &SaveDataManager::LoadData)
        .Operation("DeleteSavedData", &SaveDataManager::DeleteSavedData)
        .Operation("SaveStringToPrefs", &SaveDataManager::SaveStringToPrefs);
}

}  // namespace game
