/*
 * Collects problems and postponed references while a template is read. Defer stores a path with
 * the current place and scope number; ResolveReferences later looks it up with Find and turns a
 * failure into a problem at the place where the path was read. PushScope, SetScopeRoot and
 * PopScope go around the building of one file, and the root must be set before references are
 * resolved.
 */
#include "engine/scenedata/ReadContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/AssetPath.h"
#include "engine/io/RecordError.h"
#include "engine/scenedata/Palette.h"

namespace engine {

glm::vec4 ReadContext::Colour(std::string_view name) const {
    if (palette_) {
        if (const std::optional<glm::vec4> colour = palette_->Find(name)) return *colour;
        throw RecordError(
            "", "unknown colour '" + std::string(name) + "' (the palette has " + palette_->Names() + ")");
    }
    throw RecordError("", "unknown colour '" + std::string(name) + "': no palette (assets/palette.json)");
}

std::string ReadContext::CheckAsset(const std::string& relative) const {
    if (!assetsDir_ || foundAssets_.contains(relative)) return {};
    if (std::string problem = CheckInsideAssets(*assetsDir_, relative); !problem.empty()) return problem;
    std::error_code error;
    if (std::filesystem::is_regular_file(*assetsDir_ / relative, error)) {
        foundAssets_.insert(relative);
        return {};
    }
    return "no file '" + relative + "' under the assets folder";
}

int ReadContext::PushScope() {
    // The number is an index into scopeRoots_, whose entries outlive PopScope because deferred
    // references use them later. Two templates nested side by side in scope 0 get 1 and 2, not 1
    // twice.
    scopeRoots_.push_back(nullptr);
    scopeStack_.push_back(static_cast<int>(scopeRoots_.size()) - 1);
    return scopeStack_.back();
}

void ReadContext::SetScopeRoot(int scope, GameObject* root) {
    scopeRoots_[static_cast<std::size_t>(scope)] = root;
}

void ReadContext::PopScope() {
    scopeStack_.pop_back();
}

void ReadContext::Fail(std::string message) {
    SceneDataProblem problem = here_;
    problem.message = std::move(message);
    problems_.push_back(std::move(problem));
}

void ReadContext::Defer(std::string path, Assign assign) {
    deferred_.push_back(
        {std::move(path), std::move(assign), here_, scopeStack_.empty() ? -1 : scopeStack_.back()});
}

GameObject* ReadContext::Find(const std::string& path, int scope) const {
    // Scope -1 has no root. A path not found under the root falls through to the scene lookup, so
    // a descendant wins over a scene object.
    GameObject* root = scope >= 0 ? scopeRoots_[static_cast<std::size_t>(scope)] : nullptr;
    if (root) {
        if (path.empty() || path == ".") return root;
        if (Transform* inside = root->transform().Find(path)) return &inside->gameObject();
    }
    return path.empty() ? nullptr : scene_.FindByPath(path);
}

void ReadContext::ResolveReferences() {
    // Taken out first, so a Defer made by an assign cannot grow the list being walked.
    std::vector<Deferred> pending;
    pending.swap(deferred_);
    for (Deferred& reference : pending) {
        SceneDataProblem problem = reference.where;
        if (GameObject* found = Find(reference.path, reference.scope)) {
            problem.message = reference.assign(*found);
        } else {
            problem.message = "no object at path '" + reference.path + "'";
        }
        if (!problem.message.empty()) problems_.push_back(std::move(problem));
    }
}

}  // namespace engine
