/*
 * Stores the state sections and verbs by name and runs them on request. State calls each section's
 * function and collects the results in one JSON object, while Call looks up a verb, wraps its
 * arguments in a VerbArgs reader and turns its failures into AutomationError. Both maps are
 * ordered and accept string_view lookups without building a string.
 */
#include "engine/automation/AutomationRegistry.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/VerbArgs.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

namespace engine {

void AutomationRegistry::AddSection(std::string name, Section section) {
    sections_[std::move(name)] = std::move(section);
}

void AutomationRegistry::AddVerb(std::string name, std::string usage, Verb verb) {
    // Adapts a raw JSON verb to the reader form, so verbs_ holds a single kind. Naming ArgsVerb
    // also selects the other overload.
    AddVerb(std::move(name), std::move(usage),
            ArgsVerb([verb = std::move(verb)](const VerbArgs& args) { return verb(args.json()); }));
}

void AutomationRegistry::AddVerb(std::string name, std::string usage, ArgsVerb verb) {
    verbs_[std::move(name)] = VerbEntry{std::move(usage), std::move(verb)};
}

void AutomationRegistry::RunFrame(Scene& scene) const {
    if (frameDriver_) {
        frameDriver_();
    } else {
        scene.RunFrame();
    }
}

nlohmann::json AutomationRegistry::State() const {
    nlohmann::json state = nlohmann::json::object();
    // An exception from a section is not caught here, so it ends the whole snapshot.
    for (const auto& [name, section] : sections_) state[name] = section();
    return state;
}

bool AutomationRegistry::HasVerb(std::string_view name) const {
    return verbs_.find(name) != verbs_.end();
}

nlohmann::json AutomationRegistry::Call(std::string_view name, const nlohmann::json& args) const {
    const auto it = verbs_.find(name);
    if (it == verbs_.end()) throw AutomationError("unknown automation verb " + std::string(name));
    // Built outside the try block because the handler needs it to name the verb in the message.
    const VerbArgs reader(name, it->second.usage, args);
    try {
        return it->second.run(reader);
    } catch (const std::exception& e) {
        // Besides the verb's own refusals: a failure inside the game while the verb ran frames, or of a
        // store it wrote to.
        throw AutomationError(reader.Named(e.what()));
    }
}

// The names come out sorted, as the map keeps them in order.
std::vector<std::string> AutomationRegistry::VerbNames() const {
    std::vector<std::string> out;
    for (const auto& [name, verb] : verbs_) out.push_back(name);
    return out;
}

// Gives an empty string for an unknown verb, where Call would throw.
std::string AutomationRegistry::Usage(std::string_view name) const {
    const auto it = verbs_.find(name);
    return it == verbs_.end() ? std::string() : it->second.usage;
}

}  // namespace engine
