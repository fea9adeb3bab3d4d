#pragma once
// Environment lookups behind a function, so path rules can be tested without touching the process.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Value of an environment variable, or nullopt when it is unset.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Reads the process environment (getenv; main thread only, nothing may call setenv meanwhile).
EnvLookup ProcessEnv();

// Reads a fixed map, for tests.
EnvLookup MapEnv(std::map<std::string, std::string, std::less<>> variables);

}  // namespace engine
