// VehicleDefinition::FromJson: strict reading of a vehicle definition (unknown keys and wrong types are
// errors, so a typo never silently keeps a default).
#include "engine/physics/VehicleDefinition.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <initializer_list>

namespace engine {
namespace {

using nlohmann::json;

class Reader {
  public:
    explicit Reader(std::string_view source) : source_(source) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw VehicleDefinitionError(fmt::format("{}: {}: {}", source_, field, problem));
    }

    void ExpectObject(const json& value, const std::string& field,
                      std::initializer_list<const char*> keys) const {
        if (!value.is_object())
            Fail(field.empty() ? "(top level)" : field,
                 std::string("expected an object, got ") + value.type_name());
        for (const auto& [key, member] : value.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) Fail(Join(field, key), "unknown key");
        }
    }

    void Number(const json& object, const char* key, float& out, const std::string& at = {}) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_number()) Fail(Join(at, key), std::string("expected a number, got ") + it->type_name());
        out = it->get<float>();
    }

    void Bool(const json& object, const char* key, bool& out, const std::string& at = {}) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_boolean())
            Fail(Join(at, key), std::string("expected true or false, got ") + it->type_name());
        out = it->get<bool>();
    }

    void Vec3(const json& object, const char* key, glm::vec3& out, const std::string& at = {}) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        const std::string field = Join(at, key);
        if (!it->is_array() || it->size() != 3) Fail(field, "expected an array of 3 numbers");
        for (std::size_t i = 0; i < 3; ++i) {
            if (!(*it)[i].is_number()) Fail(field, "expected an array of 3 numbers");
            out[static_cast<glm::length_t>(i)] = (*it)[i].get<float>();
        }
    }

    static std::string Join(const std::string& at, const std::string& key) {
        return at.empty() ? key : at + "." + key;
    }

  private:
    std::string_view source_;
};

void ReadWheels(const Reader& r, const json& list, VehicleDefinition& def) {
    if (!list.is_array()) r.Fail("wheels", std::string("expected an array, got ") + list.type_name());
    def.wheels.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = fmt::format("wheels[{}]", i);
        r.ExpectObject(list[i], at, {"position", "steered", "driven"});
        if (!list[i].contains("position")) r.Fail(at + ".position", "missing");
        WheelDefinition wheel;
        r.Vec3(list[i], "position", wheel.position, at);
        r.Bool(list[i], "steered", wheel.steered, at);
        r.Bool(list[i], "driven", wheel.driven, at);
        def.wheels.push_back(wheel);
    }
}

void ReadEngineForce(const Reader& r, const json& list, VehicleDefinition& def) {
    if (!list.is_array()) r.Fail("engineForce", std::string("expected an array, got ") + list.type_name());
    def.engineForce.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = fmt::format("engineForce[{}]", i);
        r.ExpectObject(list[i], at, {"speed", "force"});
        if (!list[i].contains("speed") || !list[i].contains("force"))
            r.Fail(at, "needs both speed and force");
        EngineForcePoint point;
        r.Number(list[i], "speed", point.speed, at);
        r.Number(list[i], "force", point.force, at);
        def.engineForce.push_back(point);
    }
}

}  // namespace

VehicleDefinition VehicleDefinition::FromJson(std::string_view text, std::string_view source) {
    const Reader r(source);
    json doc;
    try {
        doc = json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const json::parse_error& e) {
        throw VehicleDefinitionError(fmt::format("{}: not valid JSON: {}", source, e.what()));
    }
    r.ExpectObject(doc, "",
                   {"mass",
                    "chassisSize",
                    "chassisCenter",
                    "centerOfMass",
                    "wheelRadius",
                    "wheelWidth",
                    "wheels",
                    "suspensionStiffness",
                    "suspensionDamping",
                    "suspensionRestLength",
                    "suspensionTravel",
                    "maxSuspensionForce",
                    "grip",
                    "rollInfluence",
                    "engineForce",
                    "topSpeed",
                    "reverseTopSpeed",
                    "brakeForce",
                    "handbrakeForce",
                    "maxSteerAngle",
                    "steerReductionSpeed",
                    "highSpeedSteerFactor",
                    "dragCoefficient",
                    "rollingResistance",
                    "view"});
    VehicleDefinition def;
    r.Number(doc, "mass", def.mass);
    r.Vec3(doc, "chassisSize", def.chassisSize);
    r.Vec3(doc, "chassisCenter", def.chassisCenter);
    r.Vec3(doc, "centerOfMass", def.centerOfMass);
    r.Number(doc, "wheelRadius", def.wheelRadius);
    r.Number(doc, "wheelWidth", def.wheelWidth);
    if (auto it = doc.find("wheels"); it != doc.end()) ReadWheels(r, *it, def);
    r.Number(doc, "suspensionStiffness", def.suspensionStiffness);
    r.Number(doc, "suspensionDamping", def.suspensionDamping);
    r.Number(doc, "suspensionRestLength", def.suspensionRestLength);
    r.Number(doc, "suspensionTravel", def.suspensionTravel);
    r.Number(doc, "maxSuspensionForce", def.maxSuspensionForce);
    r.Number(doc, "grip", def.grip);
    r.Number(doc, "rollInfluence", def.rollInfluence);
    if (auto it = doc.find("engineForce"); it != doc.end()) ReadEngineForce(r, *it, def);
    r.Number(doc, "topSpeed", def.topSpeed);
    r.Number(doc, "reverseTopSpeed", def.reverseTopSpeed);
    r.Number(doc, "brakeForce", def.brakeForce);
    r.Number(doc, "handbrakeForce", def.handbrakeForce);
    r.Number(doc, "maxSteerAngle", def.maxSteerAngle);
    r.Number(doc, "steerReductionSpeed", def.steerReductionSpeed);
    r.Number(doc, "highSpeedSteerFactor", def.highSpeedSteerFactor);
    r.Number(doc, "dragCoefficient", def.dragCoefficient);
    r.Number(doc, "rollingResistance", def.rollingResistance);
    if (auto it = doc.find("view"); it != doc.end()) {
        r.ExpectObject(*it, "view", {"lookAtOffset", "distance", "height", "damping"});
        VehicleViewDefinition view;
        r.Vec3(*it, "lookAtOffset", view.lookAtOffset, "view");
        r.Number(*it, "distance", view.distance, "view");
        r.Number(*it, "height", view.height, "view");
        r.Number(*it, "damping", view.damping, "view");
        def.view = view;
    }
    if (std::string problem = def.Validate(); !problem.empty())
        throw VehicleDefinitionError(fmt::format("{}: {}", source, problem));
    return def;
}

}  // namespace engine
