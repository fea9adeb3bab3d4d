#pragma once
// What automation scripts can see and do: named sections of the state snapshot and named verbs. Engine
// modules and the game register theirs; the Lua runner exposes them as state().<section> and <verb>(...).
// Values cross as JSON (objects become Lua tables, arrays become sequences). Main thread only.
// A verb's refusals all start with its signature (see VerbArgs); Call adds it to those that do not.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class VerbArgs;

class AutomationRegistry {
  public:
    // Builds one section of state(); called each time a script asks for the state.
    using Section = std::function<nlohmann::json()>;
    // Runs a verb with the script's arguments as a JSON array; the result goes back to the script
    // (null for nothing). Throw AutomationError for a bad call: the script stops with file and line.
    using Verb = std::function<nlohmann::json(const nlohmann::json& args)>;
    // The same, with a reader for the arguments named after the usage ("tap(path[, id])").
    using ArgsVerb = std::function<nlohmann::json(const VerbArgs& args)>;
    // Runs one frame for the verbs that run frames (tap, key, ...).
    using FrameDriver = std::function<void()>;

    // Registers or replaces a section or a verb. The usage starts with the call, "name(a, b[, c])",
    // and may go on with ": what it does".
    void AddSection(std::string name, Section section);
    void AddVerb(std::string name, std::string usage, Verb verb);
    void AddVerb(std::string name, std::string usage, ArgsVerb verb);

    // How verbs run frames: a script runner counts them, a window also draws them. Empty: the scene's
    // own RunFrame.
    void SetFrameDriver(FrameDriver driver) { frameDriver_ = std::move(driver); }
    const FrameDriver& frameDriver() const { return frameDriver_; }
    void RunFrame(Scene& scene) const;

    // The state table: every section by name.
    nlohmann::json State() const;
    bool HasVerb(std::string_view name) const;
    nlohmann::json Call(std::string_view name, const nlohmann::json& args) const;
    std::vector<std::string> VerbNames() const;
    std::string Usage(std::string_view name) const;

  private:
    struct VerbEntry {
        std::string usage;
        ArgsVerb run;
    };
    std::map<std::string, Section, std::less<>> sections_;
    std::map<std::string, VerbEntry, std::less<>> verbs_;
    FrameDriver frameDriver_;
};

}  // namespace engine
