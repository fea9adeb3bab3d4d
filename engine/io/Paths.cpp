#include "engine/io/Paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {
namespace {

// XDG paths are hand-resolved: the rules are a few lines and no Debian C++ library offers them.
std::filesystem::path BaseDir(const EnvLookup& env, const char* variable, const char* homeRelative) {
    if (const std::optional<std::string> value = env(variable); value && !value->empty()) {
        const std::filesystem::path dir(*value);
        if (dir.is_absolute()) return dir;  // the XDG rules call relative values invalid
    }
    const std::optional<std::string> home = env("HOME");
    if (!home || home->empty() || !std::filesystem::path(*home).is_absolute()) {
        throw PathsError(std::string("cannot place the game's files: $") + variable +
                         " is not an absolute path and $HOME is " +
                         (home && !home->empty() ? "relative" : "unset") +
                         "; set $HOME or pass --data-dir DIR");
    }
    return std::filesystem::path(*home) / homeRelative;
}

}  // namespace

Paths::Paths(std::filesystem::path data, std::filesystem::path config, std::filesystem::path state,
             std::filesystem::path cache)
    : data_(std::move(data)),
      config_(std::move(config)),
      state_(std::move(state)),
      cache_(std::move(cache)) {}

Paths Paths::FromEnvironment(const EnvLookup& env) {
    // One by one, so the first directory that cannot be placed is the one reported.
    std::filesystem::path data = BaseDir(env, "XDG_DATA_HOME", ".local/share") / kAppFolderName;
    std::filesystem::path config = BaseDir(env, "XDG_CONFIG_HOME", ".config") / kAppFolderName;
    std::filesystem::path state = BaseDir(env, "XDG_STATE_HOME", ".local/state") / kAppFolderName;
    std::filesystem::path cache = BaseDir(env, "XDG_CACHE_HOME", ".cache") / kAppFolderName;
    return Paths(std::move(data), std::move(config), std::move(state), std::move(cache));
}

Paths Paths::UnderDataDir(const std::filesystem::path& dataDir) {
    const std::filesystem::path root = std::filesystem::absolute(dataDir).lexically_normal();
    return Paths(root / "data", root / "config", root / "state", root / "cache");
}

Paths Paths::Resolve(const std::optional<std::filesystem::path>& dataDirOverride, const EnvLookup& env) {
    return dataDirOverride ? UnderDataDir(*dataDirOverride) : FromEnvironment(env);
}

const std::filesystem::path& Paths::EnsureDirectory(const std::filesystem::path& dir) {
    // Walk down from the root so every folder we create, parents included, is private to the user.
    std::filesystem::path current;
    for (const std::filesystem::path& part : dir) {
        current /= part;
        if (part.empty() || part == current.root_path()) continue;
        if (::mkdir(current.c_str(), 0700) == 0) continue;
        const int error = errno;
        struct stat info {};
        if (error == EEXIST && ::stat(current.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        throw PathsError("cannot create directory " + current.string() + ": " +
                         (error == EEXIST ? "a file of that name is in the way" : std::strerror(error)));
    }
    return dir;
}

}  // namespace engine
