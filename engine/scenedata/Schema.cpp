/*
 * Writes the JSON Schema for scene-data templates from the registered types. The small helpers
 * each emit one schema fragment into a shared JsonWriter, and SceneDataSchema nests them into a
 * root plus a "definitions" table. That table holds "object" and one entry per concrete component
 * type, which the rest points to by $ref. Output is strictly sequential, so each Key must be
 * followed at once by its value and each Begin needs its matching End.
 */
#include "engine/scenedata/Schema.h"

#include "engine/io/JsonWriter.h"
#include "engine/scenedata/TypeRegistry.h"

#include <initializer_list>
#include <string_view>

namespace engine {
namespace {

// Adds a key to an object that the caller has already opened, unlike the helpers below that write
// a whole value.
void Type(JsonWriter& w, std::string_view type) {
    w.Key("type");
    w.String(type);
}

// The path must match the "definitions" key and the entry names written by SceneDataSchema:
// "object" gives "#/definitions/object".
void Ref(JsonWriter& w, std::string_view definition) {
    w.BeginObject();
    w.Key("$ref");
    w.String("#/definitions/" + std::string(definition));
    w.EndObject();
}

// {"type": "array", "items": <ref>}
void ArrayOf(JsonWriter& w, std::string_view definition) {
    w.BeginObject();
    Type(w, "array");
    w.Key("items");
    Ref(w, definition);
    w.EndObject();
}

// {"anyOf": [<ref>, {"type": "array", "items": <ref>}]}
void OneOrMany(JsonWriter& w, std::string_view definition) {
    w.BeginObject();
    w.Key("anyOf");
    w.BeginArray();
    Ref(w, definition);
    ArrayOf(w, definition);
    w.EndArray();
    w.EndObject();
}

void Vector3(JsonWriter& w, std::string_view description) {
    w.BeginObject();
    Type(w, "array");
    w.Key("items");
    w.BeginObject();
    Type(w, "number");
    w.EndObject();
    w.Key("minItems");
    // Equal minimum and maximum fix the length, so [1, 2] and [1, 2, 3, 4] are both rejected.
    w.Int(3);
    w.Key("maxItems");
    w.Int(3);
    w.Key("description");
    w.String(description);
    w.EndObject();
}

void Described(JsonWriter& w, std::string_view type, std::string_view description) {
    w.BeginObject();
    Type(w, type);
    w.Key("description");
    w.String(description);
    w.EndObject();
}

// Opens {"type": "object", "additionalProperties": false, "properties": {...: the keys that follow are
// the only ones allowed. EndClosedObject closes both.
void BeginClosedObject(JsonWriter& w) {
    w.BeginObject();
    Type(w, "object");
    w.Key("additionalProperties");
    w.Bool(false);
    w.Key("properties");
    w.BeginObject();
}

// The first call closes "properties", the second the schema around it; a key written after this
// belongs to the enclosing object.
void EndClosedObject(JsonWriter& w) {
    w.EndObject();
    w.EndObject();
}

// Describes one object of the template. The definition is recursive: "children" refers back to
// "object", so nesting of any depth is covered without expanding it here.
void ObjectDefinition(JsonWriter& w, const TypeRegistry& types) {
    BeginClosedObject(w);
    w.Key("name");
    Described(w, "string", "the object's name, unique among its siblings for paths");
    w.Key("tag");
    Described(w, "string", "the object's tag (default \"Untagged\")");
    w.Key("layer");
    w.BeginObject();
    Type(w, "integer");
    w.Key("minimum");
    w.Int(0);
    w.Key("maximum");
    // Both bounds are inclusive, so 0 to 31 gives 32 layers.
    w.Int(31);
    w.EndObject();
    w.Key("active");
    Described(w, "boolean", "false: built inactive, not awoken until activated");
    w.Key("template");
    Described(w, "string",
              "asset path of a template to build here; this object's keys override its top object");
    w.Key("transform");
    BeginClosedObject(w);
    w.Key("position");
    Vector3(w, "local position in metres (+Y up, +Z forward)");
    w.Key("rotation");
    Vector3(w, "local Euler angles in degrees, applied Z, then X, then Y");
    w.Key("scale");
    Vector3(w, "local scale");
    EndClosedObject(w);
    w.Key("components");
    BeginClosedObject(w);
    for (const TypeInfo* type : types.All()) {
        // Abstract types are skipped here and again in SceneDataSchema; the two tests must agree,
        // or a $ref would point to a definition that is not written.
        if (type->abstract()) continue;
        w.Key(type->name());
        // A component key takes one set of fields, or an array of them for several components of
        // the same type.
        OneOrMany(w, type->name());
    }
    EndClosedObject(w);
    w.Key("children");
    ArrayOf(w, "object");
    EndClosedObject(w);
}

void ComponentDefinition(JsonWriter& w, const TypeInfo& type) {
    BeginClosedObject(w);
    for (const FieldInfo* field : type.AllFields()) {
        // Only fields a template can set are listed. As the object is closed, naming a skipped
        // field in a template fails validation.
        if (field->readOnly || !field->read) continue;
        w.Key(field->name);
        field->schema(w);
    }
    EndClosedObject(w);
}

}  // namespace

std::string SceneDataSchema(const TypeRegistry& types) {
    JsonWriter w;
    w.BeginObject();
    w.Key("$schema");
    w.String("http://json-schema.org/draft-07/schema#");
    w.Key("title");
    w.String("Checkpoint Drive scene-data template");
    w.Key("description");
    w.String("One object, or an array of objects for a scene with several roots. See docs/scene-data.md.");
    // The root takes the same two shapes as OneOrMany, written out here because the root object
    // also carries other keys.
    w.Key("anyOf");
    w.BeginArray();
    Ref(w, "object");
    ArrayOf(w, "object");
    w.EndArray();
    w.Key("definitions");
    w.BeginObject();
    w.Key("object");
    ObjectDefinition(w, types);
    for (const TypeInfo* type : types.All()) {
        if (type->abstract()) continue;
        w.Key(type->name());
        ComponentDefinition(w, *type);
    }
    w.EndObject();
    w.EndObject();
    return w.Take();
}

}  // namespace engine
