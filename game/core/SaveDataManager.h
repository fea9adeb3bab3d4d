#pragma once
// The save store: owns the live settings and progress records, loads them from the preferences store
// when it is created and writes them back when asked. Each record is one string entry: the Base64 of
// the UTF-8 of its compact JSON, keyed "SettingsData" and "ProgressData".
//
// Failures never end the game: a save the store refuses is logged, raised as OnSaveFailed and tried
// again by the next save. A stored record is read field by field: a field that cannot be read takes its
// default alone (text that is no record at all gives all the defaults), each such field is logged, and
// the stored value is first copied under "<key>.unreadable" (a number where the text belongs too).
// Values out of range are clamped on load.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingletonSlot.h"
#include "engine/io/Base64.h"
#include "engine/io/Record.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/core/ProgressData.h"
#include "game/core/SaveDataAside.h"
#include "game/core/SettingsData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

class SaveDataManager : public engine::Component {
  public:
    // The records in the store; the key of each is its enumerator's name.
    enum class SaveDataTypes : std::int32_t { SettingsData = 0, ProgressData = 1 };

    // The first instance; a later one destroys itself.
    static inline engine::SingletonSlot<SaveDataManager> Instance;
    // Raised on the main thread with the reason when the store refused a save or a delete; the records
    // stay as they are in memory.
    static inline engine::Event<std::string> OnSaveFailed;

    // Scene value: wipe every saved key when the store is created.
    bool ClearSavedData = false;
    // The live records; defaults until the first load.
    SettingsData settings;
    ProgressData progress;

    // Suffix of the key an unreadable record's text is kept under ("SettingsData.unreadable"); a second
    // different text goes to ".unreadable.2" and so on, so no copy is lost (game/core/SaveDataAside.h).
    static constexpr std::string_view kUnreadableSuffix = game::kUnreadableSuffix;

    void Awake() override;
    void OnDestroy() override;

    // Writes settings, then progress, to the store.
    void SaveData();
    // Reads both records from the store; an absent or empty entry gives the defaults.
    void LoadData();
    // Deletes every key of the store (all subsystems'), then loads (the defaults) and saves them.
    void DeleteSavedData();
    // Stores Data under the key of KeyName; a refusal is reported like a failed save.
    void SaveStringToPrefs(SaveDataTypes KeyName, const std::string& Data);

    // "SettingsData" or "ProgressData"; empty for a value no enumerator has.
    static std::string_view KeyOf(SaveDataTypes type);

    // The stored text of a record: Base64 of its compact JSON (fields in declaration order).
    template <engine::Record T>
    static std::string EncodeData(const T& data) {
        return engine::Base64Encode(engine::ToJson(data));
    }
    // DefaultData for the empty text, else the record in LoadedEncodedData, its absent fields at the
    // record's defaults. Throws engine::Base64Error or engine::RecordError for text that does not fit.
    template <engine::Record T>
    static T DecodeData(std::string_view LoadedEncodedData, T DefaultData) {
        if (LoadedEncodedData.empty()) return DefaultData;
        return engine::FromJson<T>(engine::Base64Decode(LoadedEncodedData));
    }

    // The reason the last save failed; empty once a save succeeded.
    const std::string& lastSaveError() const { return _lastSaveError; }

  private:
    engine::Preferences* Store() const;
    // Stores the text; throws what the store throws.
    void Write(engine::Preferences& store, SaveDataTypes type, std::string_view text);
    // The record under type's key; false when the store failed (record untouched).
    template <class T>
    bool Load(engine::Preferences& store, SaveDataTypes type, T& record);
    void ReportFailure(std::string_view what, const std::string& reason);

    std::string _lastSaveError;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<SaveDataManager>& type);
    CD_FIELDS(SaveDataManager, ClearSavedData, _lastSaveError)
};

CD_ENUM(SaveDataManager::SaveDataTypes, SettingsData, ProgressData)

}  // namespace game
