// Reading a vehicle definition: the record reader in strict mode (unknown keys and wrong types are
// errors, so a typo never silently keeps a default), plus what a definition needs beyond its types.
#include "engine/physics/VehicleDefinition.h"

#include <fmt/format.h>

namespace engine {
namespace {

// A wheel without a position or a curve point without both values would drive on a default nobody
// chose: the record reader lets such gaps pass, a definition does not.
void CheckRequiredKeys(const JsonView& root) {
    if (const std::optional<JsonView> wheels = root.Member("wheels"); wheels && wheels->IsArray()) {
        for (std::size_t i = 0; i < wheels->Size(); ++i) {
            if (!wheels->At(i).Member("position"))
                throw RecordError(fmt::format("wheels[{}].position", i), "missing");
        }
    }
    if (const std::optional<JsonView> points = root.Member("engineForce"); points && points->IsArray()) {
        for (std::size_t i = 0; i < points->Size(); ++i) {
            const JsonView point = points->At(i);
            if (!point.Member("speed") || !point.Member("force"))
                throw RecordError(fmt::format("engineForce[{}]", i), "needs both speed and force");
        }
    }
}

}  // namespace

void ValueCodec<VehicleDefinition>::Read(const JsonView& value, VehicleDefinition& out,
                                         const ReadOptions& options) {
    if (!value.IsObject()) detail::ThrowMismatch("an object", value);
    VehicleDefinition definition = out;
    detail::ReadJsonRecord(value, definition, ReadOptions{.strict = true, .context = options.context});
    CheckRequiredKeys(value);
    // Validate says "field: problem".
    if (const std::string problem = definition.Validate(); !problem.empty()) {
        const std::size_t colon = problem.find(": ");
        if (colon == std::string::npos) throw RecordError("", problem);
        throw RecordError(problem.substr(0, colon), problem.substr(colon + 2));
    }
    out = std::move(definition);
}

VehicleDefinition VehicleDefinition::FromJson(std::string_view text, std::string_view source) {
    VehicleDefinition definition;
    try {
        const JsonDocument document = JsonDocument::Parse(text, /*allowComments=*/true);
        ValueCodec<VehicleDefinition>::Read(document.Root(), definition, ReadOptions{.strict = true});
    } catch (const RecordError& error) {
        throw VehicleDefinitionError(fmt::format(
            "{}: {}: {}", source, error.Path().empty() ? "(top level)" : error.Path(), error.Reason()));
    }
    return definition;
}

}  // namespace engine
