/*
 * Keeps the component classes known to scene data and answers lookups by name, by type or by live
 * component. A registration first waits in a static queue; Global() drains it, and each queued
 * callback receives the registry to describe its class into. A callback that needs another class
 * first can pull it forward through Require. Field and operation lookups then follow the base
 * links between entries, so a class answers for what it inherits too.
 */
#include "engine/scenedata/TypeRegistry.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

// The class's own fields are searched before its base's, so a field redeclared under the same name
// hides the inherited one. AllFields does not merge the two and lists both.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : fields_) {
        if (field.name == name) return &field;
    }
    return base_ ? base_->FindField(name) : nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
    for (const OperationInfo& operation : operations_) {
        if (operation.name == name) return &operation;
    }
    return base_ ? base_->FindOperation(name) : nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out = base_ ? base_->AllFields() : std::vector<const FieldInfo*>{};
    // The pointers refer to elements of fields_, so adding a field to the class afterwards can
    // leave them dangling.
    for (const FieldInfo& field : fields_) out.push_back(&field);
    return out;
}

std::vector<const OperationInfo*> TypeInfo::AllOperations() const {
    std::vector<const OperationInfo*> out =
        base_ ? base_->AllOperations() : std::vector<const OperationInfo*>{};
    for (const OperationInfo& operation : operations_) out.push_back(&operation);
    return out;
}

std::string TypeInfo::Signature(const OperationInfo& operation) {
    std::string text = operation.name + "(";
    for (std::size_t i = 0; i < operation.params.size(); ++i) {
        text += (i ? ", " : "") + operation.params[i].type;
    }
    return text + ")";
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    // Checked on every call, not just the first, so classes queued after an earlier use are still
    // described.
    if (!Queue().empty()) registry.DescribeQueued();
    return registry;
}

std::vector<TypeRegistry::Queued>& TypeRegistry::Queue() {
    static std::vector<Queued> queue;
    return queue;
}

bool TypeRegistry::Enqueue(std::type_index type, std::string name, Describe describe) {
    Queue().push_back({type, std::move(name), describe});
    return true;
}

void TypeRegistry::DescribeQueued() {
    // Taken off the queue before it runs: describing a class may describe its base first (Require).
    while (!Queue().empty()) {
        Queued next = std::move(Queue().front());
        Queue().erase(Queue().begin());
        next.describe(*this, std::move(next.name));
    }
}

const TypeInfo* TypeRegistry::Require(std::type_index type) {
    if (const TypeInfo* known = Find(type)) return known;
    std::vector<Queued>& queue = Queue();
    const auto it = std::find_if(queue.begin(), queue.end(), [&](const Queued& q) { return q.type == type; });
    if (it == queue.end()) return nullptr;
    // Moved out and erased before the callback runs, because a nested Require may erase from the
    // same vector and would invalidate the iterator.
    Queued entry = std::move(*it);
    queue.erase(it);
    entry.describe(*this, std::move(entry.name));
    return Find(type);
}

TypeInfo& TypeRegistry::Insert(std::string name, std::type_index type) {
    auto info = std::make_unique<TypeInfo>(name, type);
    TypeInfo& ref = *info;
    // byName_ owns the entry and byType_ only points at it. The entry sits on the heap, so the
    // returned reference survives later insertions.
    byType_[type] = &ref;
    byName_[std::move(name)] = std::move(info);
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Component& component) const {
    if (const TypeInfo* exact = Find(std::type_index(typeid(component)))) return exact;
    // An unregistered subclass: the most derived registered class it matches.
    const TypeInfo* best = nullptr;
    for (const auto& [name, info] : byName_) {
        if (!info->Matches(component)) continue;
        bool deeper = !best;
        // A match replaces best only if best is among its ancestors. With B derived from A,
        // visiting A then B ends on B; visiting B first keeps B, as A's chain never reaches it.
        for (const TypeInfo* b = info->base(); b && !deeper; b = b->base()) deeper = b == best;
        if (deeper) best = info.get();
    }
    return best;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    out.reserve(byName_.size());
    for (const auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

std::pair<const TypeInfo*, const OperationInfo*> TypeRegistry::FindOperation(
    std::string_view qualified) const {
    // Splits at the first dot, so "A.B.C" asks class A for operation "B.C".
    const std::size_t dot = qualified.find('.');
    if (dot == std::string_view::npos) {
        throw OperationError("'" + std::string(qualified) + "' is not of the form Class.Operation");
    }
    const std::string_view className = qualified.substr(0, dot);
    const TypeInfo* type = Find(className);
    if (!type) throw OperationError("unknown class '" + std::string(className) + "'");
    const std::string_view name = qualified.substr(dot + 1);
    const OperationInfo* operation = type->FindOperation(name);
    if (!operation) {
        std::string known;
        for (const OperationInfo* candidate : type->AllOperations()) {
            if (!known.empty()) known += ", ";
            known += candidate->name;
        }
        throw OperationError("'" + std::string(className) + "' has no operation '" + std::string(name) + "'" +
                             (known.empty() ? "" : " (it has " + known + ")"));
    }
    return {type, operation};
}

}  // namespace engine
