#pragma once
// A sound file the game plays: its path and length. The samples themselves are loaded by the audio
// backend that plays it; headless runs only need the length.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
  public:
    // A clip of that length with no file (tests, generated sounds).
    AudioClip(std::string name, double lengthSeconds, int sampleRate = 44100, int channels = 2);

    // Reads the file's header (WAV or Ogg Vorbis). A missing or unreadable file is logged with its name
    // and gives a silent clip of length 0 (never null), so the game goes on without the sound.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);

    // The file name without its folder and extension ("click").
    const std::string& name() const { return name_; }
    // Empty for a clip without a file.
    const std::filesystem::path& path() const { return path_; }
    double length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // False for the silent stand-in of a file that could not be read.
    bool loaded() const { return loaded_; }

  private:
    std::string name_;
    std::filesystem::path path_;
    double length_ = 0.0;
    int sampleRate_ = 44100;
    int channels_ = 2;
    bool loaded_ = true;
};

// Scene data names a clip by its file under the assets folder ("sounds/click.wav"): the name a clip is
// written as ("" for none), and the clip a name loads (null for ""; an unreadable file is logged and
// plays silence, as a missing sound should).
std::string ClipAssetName(const std::shared_ptr<const AudioClip>& clip);
std::shared_ptr<const AudioClip> LoadClipAsset(const std::string& name);

}  // namespace engine
