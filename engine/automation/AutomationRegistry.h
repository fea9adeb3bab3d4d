#pragma once
// What automation scripts can see and do: named sections of the state snapshot and named verbs. Engine
// modules and the game register theirs; the Lua runner exposes them as state().<section> and <verb>(...).
// Values cross as JSON (objects become Lua tables, arrays become sequences). Main thread only.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AutomationRegistry {
  public:
    // Builds one section of state(); called each time a script asks for the state.
    using Section = std::function<nlohmann::json()>;
    // Runs a verb with the script's arguments as a JSON array; the result goes back to the script
    // (null for nothing). Throw AutomationError for a bad call: the script stops with file and line.
    using Verb = std::function<nlohmann::json(const nlohmann::json& args)>;

    // Registers or replaces a section or a verb.
    void AddSection(std::string name, Section section);
    void AddVerb(std::string name, std::string usage, Verb verb);

    // The state table: every section by name.
    nlohmann::json State() const;
    bool HasVerb(std::string_view name) const;
    nlohmann::json Call(std::string_view name, const nlohmann::json& args) const;
    std::vector<std::string> VerbNames() const;
    std::string Usage(std::string_view name) const;

  private:
    struct VerbEntry {
        std::string usage;
        Verb run;
    };
    std::map<std::string, Section, std::less<>> sections_;
    std::map<std::string, VerbEntry, std::less<>> verbs_;
};

}  // namespace engine
