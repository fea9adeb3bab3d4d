/*
 * Builds EnvLookup functions over getenv or an owned map; both return copies, and nullopt for an
 * unknown name.
 */
#include "engine/io/Environment.h"

#include <cstdlib>

namespace engine {

EnvLookup ProcessEnv() {
    return [](std::string_view name) -> std::optional<std::string> {
        // The temporary string supplies the terminating null that a string_view does not promise.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

EnvLookup MapEnv(std::map<std::string, std::string, std::less<>> variables) {
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        // The transparent std::less<> lets find take the string_view directly.
        const auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace engine
