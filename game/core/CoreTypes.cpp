/*
 * Puts the save store and the sound manager into a type registry, so that other code can read
 * chosen members and call chosen methods by name. Each type is described by one chain of calls on
 * the object that RegisterType returns. The quoted names are plain strings: renaming a C++ member
 * leaves them as they are, and whatever looks a name up depends on its spelling here.
 */
#include "game/core/CoreTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/scenedata/ComponentType.h"
#include "game/core/SaveDataManager.h"
#include "game/core/SoundManager.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& types) {
    using Sound = SoundManager::Sound;
    // The live records are shown, not set: the store loads them when it is created.
    engine::RegisterType<SaveDataManager>(types, "SaveDataManager")
        .ReadOnly("settings", [](const SaveDataManager& m) -> const SettingsData& { return m.settings; })
        .ReadOnly("progress", [](const SaveDataManager& m) -> const ProgressData& { return m.progress; })
        .Operation("SaveData", &SaveDataManager::SaveData)
        .Operation("LoadData", &SaveDataManager::LoadData)
        .Operation("DeleteSavedData", &SaveDataManager::DeleteSavedData)
        .Operation("SaveStringToPrefs", &SaveDataManager::SaveStringToPrefs);
    // The casts pick an overload by its exact signature, since the bare address of an overloaded
    // method would be ambiguous.
    engine::RegisterType<SoundManager>(types, "SoundManager")
        .ReadOnly("_audioQueue", &SoundManager::audioQueue)
        .Operation("AddSoundToQueue",
                   static_cast<void (SoundManager::*)(Sound, float, bool)>(&SoundManager::AddSoundToQueue))
        .Operation("PlaySoundWithoutQueue", static_cast<void (SoundManager::*)(Sound, float, bool)>(
                                                &SoundManager::PlaySoundWithoutQueue))
        .Operation("PlaySound", static_cast<void (SoundManager::*)(Sound)>(&SoundManager::PlaySound))
        .Operation("StopSound", &SoundManager::StopSound);
}

}  // namespace game
