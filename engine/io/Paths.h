#pragma once
// Where the game keeps its files: data (the preferences store, cached images), config (the user's
// settings file), state (logs) and cache, following the XDG base-directory rules, each in a
// "checkpoint-drive" subfolder. --data-dir DIR puts all four under DIR instead: DIR/data, DIR/config,
// DIR/state and DIR/cache, so a test or a second profile never touches the user's real files.

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/io/Environment.h"

namespace engine {

// Name of the application's subfolder in each XDG base directory.
inline constexpr const char* kAppFolderName = "checkpoint-drive";

// A directory that cannot be found or created; the message names it and gives the OS error.
class PathsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Paths {
  public:
    // XDG directories from env: $XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_STATE_HOME and $XDG_CACHE_HOME,
    // each ignored when empty or relative, else $HOME/.local/share, $HOME/.config, $HOME/.local/state
    // and $HOME/.cache. Throws PathsError when a directory needs $HOME and it is unset or relative.
    static Paths FromEnvironment(const EnvLookup& env = ProcessEnv());

    // All four directories under dataDir (made absolute against the working directory).
    static Paths UnderDataDir(const std::filesystem::path& dataDir);

    // UnderDataDir when an override is given (--data-dir), else FromEnvironment.
    static Paths Resolve(const std::optional<std::filesystem::path>& dataDirOverride,
                         const EnvLookup& env = ProcessEnv());

    // The directories, not created; see the Ensure functions.
    const std::filesystem::path& Data() const { return data_; }
    const std::filesystem::path& Config() const { return config_; }
    const std::filesystem::path& State() const { return state_; }
    const std::filesystem::path& Cache() const { return cache_; }

    // The directory, created first (with missing parents) with mode 0700 when absent.
    // Existing directories keep their mode. Throws PathsError when it cannot be created.
    const std::filesystem::path& EnsureData() const { return EnsureDirectory(data_); }
    const std::filesystem::path& EnsureConfig() const { return EnsureDirectory(config_); }
    const std::filesystem::path& EnsureState() const { return EnsureDirectory(state_); }
    const std::filesystem::path& EnsureCache() const { return EnsureDirectory(cache_); }

    // Creates dir and its missing parents with mode 0700; throws PathsError naming the failing folder.
    static const std::filesystem::path& EnsureDirectory(const std::filesystem::path& dir);

  private:
    Paths(std::filesystem::path data, std::filesystem::path config, std::filesystem::path state,
          std::filesystem::path cache);

    std::filesystem::path data_;
    std::filesystem::path config_;
    std::filesystem::path state_;
    std::filesystem::path cache_;
};

}  // namespace engine
