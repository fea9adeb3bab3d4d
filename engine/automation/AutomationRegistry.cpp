#include "engine/automation/AutomationRegistry.h"

#include "engine/automation/AutomationError.h"

#include <nlohmann/json.hpp>

namespace engine {

void AutomationRegistry::AddSection(std::string name, Section section) {
    sections_[std::move(name)] = std::move(section);
}

void AutomationRegistry::AddVerb(std::string name, std::string usage, Verb verb) {
    verbs_[std::move(name)] = VerbEntry{std::move(usage), std::move(verb)};
}

nlohmann::json AutomationRegistry::State() const {
    nlohmann::json state = nlohmann::json::object();
    for (const auto& [name, section] : sections_) state[name] = section();
    return state;
}

bool AutomationRegistry::HasVerb(std::string_view name) const {
    return verbs_.find(name) != verbs_.end();
}

nlohmann::json AutomationRegistry::Call(std::string_view name, const nlohmann::json& args) const {
    const auto it = verbs_.find(name);
    if (it == verbs_.end()) throw AutomationError("unknown automation verb " + std::string(name));
    return it->second.run(args);
}

std::vector<std::string> AutomationRegistry::VerbNames() const {
    std::vector<std::string> out;
    for (const auto& [name, verb] : verbs_) out.push_back(name);
    return out;
}

std::string AutomationRegistry::Usage(std::string_view name) const {
    const auto it = verbs_.find(name);
    return it == verbs_.end() ? std::string() : it->second.usage;
}

}  // namespace engine
