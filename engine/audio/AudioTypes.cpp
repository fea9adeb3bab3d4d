#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/io/AssetsDir.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {
namespace {

// Scene data names a clip by its file under the assets folder ("sounds/click.wav").
std::string ClipName(const AudioSource& source) {
    if (!source.clip || source.clip->path().empty()) return source.clip ? source.clip->name() : "";
    try {
        const std::filesystem::path relative = source.clip->path().lexically_relative(FindAssetsDir());
        if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    } catch (const AssetsError&) {
    }
    return source.clip->path().generic_string();
}

// An unreadable file is logged and plays silence (AudioClip::Load), as a missing sound should.
void SetClip(AudioSource& source, const std::string& name) {
    if (name.empty()) {
        source.clip.reset();
        return;
    }
    std::filesystem::path file(name);
    try {
        if (file.is_relative()) file = FindAssetsDir() / file;
    } catch (const AssetsError& error) {
        Log::Warning("sound {}: {}", name, error.what());
    }
    source.clip = AudioClip::Load(file);
}

}  // namespace

void RegisterAudioTypes(TypeRegistry& types) {
    RegisterType<AudioSource>(types, "AudioSource")
        .Asset("clip", ClipName, SetClip, AssetFile{})
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .ReadOnly("isPlaying", &AudioSource::isPlaying)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
    // The pause it stands for is process-wide (AudioListener::SetPause), not data of one listener.
    RegisterType<AudioListener>(types, "AudioListener");
}

}  // namespace engine
