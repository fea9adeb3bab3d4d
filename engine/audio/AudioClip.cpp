/*
 * Turns sound files into clip objects and maps clips to and from the names scene data stores.
 * LoadClipAsset puts the assets folder in front of a relative name and calls Load; ClipAssetName
 * takes that folder off again, so a clip inside it survives a save and reload.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Log.h"
#include "engine/io/AssetsDir.h"

namespace engine {

AudioClip::AudioClip(std::string name, double lengthSeconds, int sampleRate, int channels)
    : name_(std::move(name)),
      length_(lengthSeconds > 0.0 ? lengthSeconds : 0.0),
      sampleRate_(sampleRate),
      channels_(channels) {}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    auto clip = std::make_shared<AudioClip>(file.stem().string(), 0.0);
    // Set before the header is read, so even a clip that fails to load can be saved under its own
    // name.
    clip->path_ = file;
    const AudioInfoResult result = ReadAudioFileInfo(file);
    if (const auto* info = std::get_if<AudioFileInfo>(&result)) {
        clip->length_ = info->seconds();
        clip->sampleRate_ = info->sampleRate;
        clip->channels_ = info->channels;
    } else {
        Log::Warning("sound {}: {}; playing silence instead", file.string(), std::get<std::string>(result));
        clip->loaded_ = false;
    }
    return clip;
}

std::string ClipAssetName(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->path().empty()) return clip ? clip->name() : "";
    try {
        const std::filesystem::path relative = clip->path().lexically_relative(FindAssetsDir());
        // A first part of ".." means the file lies outside the assets folder; such clips keep
        // their full path.
        if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    } catch (const AssetsError&) {
    }
    return clip->path().generic_string();
}

std::shared_ptr<const AudioClip> LoadClipAsset(const std::string& name) {
    if (name.empty()) return nullptr;
    std::filesystem::path file(name);
    try {
        if (file.is_relative()) file = FindAssetsDir() / file;
    } catch (const AssetsError& error) {
        // Not fatal: the name is still tried as given, relative to the working directory.
        Log::Warning("sound {}: {}", name, error.what());
    }
    return AudioClip::Load(file);
}

}  // namespace engine
