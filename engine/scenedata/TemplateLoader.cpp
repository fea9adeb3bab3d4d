/*
 * Builds scene objects from JSON template files and gathers the problems it finds, so one attempt
 * can report many. Instantiate opens a scene batch and lets Build walk the document: File handles
 * a file, Object an object, Nested a reference to another template, and Apply the values. Deferred
 * references are resolved after that, and the top objects are either returned or destroyed and a
 * SceneDataError thrown. Fail stamps the context's current place on a problem, so the walk must
 * keep that place up to date. Parsed documents stay in the loader for later builds.
 */
#include "engine/scenedata/TemplateLoader.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/io/AssetPath.h"
#include "engine/io/BoundedFile.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Record.h"
#include "engine/scenedata/Palette.h"
#include "engine/scenedata/ReadContext.h"
#include "engine/scenedata/TypeRegistry.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

// Nested templates deeper than this are a cycle or a mistake; either way the build stops.
constexpr int kMaxNesting = 32;

// Must agree with the keys that Object, Name and Apply look up, and with the message in CheckKeys:
// a key handled there but left out here is still reported as unknown.
constexpr std::string_view kObjectKeys[] = {"name",      "tag",        "layer",    "active",
                                            "transform", "components", "children", "template"};

// The transform as scene data gives it: every key optional, so a nested template keeps what is left out.
struct TransformData {
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation;  // Euler angles in degrees (Z, then X, then Y)
    std::optional<glm::vec3> scale;
};
CD_RECORD(TransformData, position, rotation, scale)

}  // namespace

// The state of one Instantiate call. A fresh one is made each time, so problems, scopes and the
// nesting list do not carry over; parsed documents and the palette live in the loader instead.
struct TemplateLoader::Build {
    TemplateLoader& loader;
    Scene& scene;
    ReadContext context;
    std::vector<std::string> files;  // the nesting, outermost first, to refuse cycles

    Build(TemplateLoader& owner, Scene& target) : loader(owner), scene(target), context(target) {
        context.SetAssetsDir(owner.assetsDir());
        context.SetPalette(owner.palette());
    }

    std::string FileName(const std::string& assetPath) const { return assetPath + ".json"; }

    // The file's top objects under parent; overrides (the referring object) apply to a one-object file.
    std::vector<GameObject*> File(const std::string& assetPath, GameObject* parent,
                                  const JsonView* overrides) {
        std::vector<GameObject*> tops;
        // Kept so the place can be put back after a nested file. The early returns below happen
        // before the place moves, so their problems point at the object that asked for the
        // template.
        const std::string outerFile = context.here().file;
        const std::string outerObject = context.here().object;
        // files holds just the templates now being built, so using one template twice side by side
        // is fine, but A using B using A finds A in [A, B] and stops.
        if (std::find(files.begin(), files.end(), assetPath) != files.end()) {
            context.SetField("template");
            context.Fail("'" + assetPath + "' includes itself");
            return tops;
        }
        // With 32 files already open the 33rd is refused. The list cannot be empty here, so
        // files.front() is valid.
        if (static_cast<int>(files.size()) >= kMaxNesting) {
            context.SetField("template");
            context.Fail("'" + assetPath + "' is nested deeper than " + std::to_string(kMaxNesting) +
                         " templates (from '" + files.front() + "')");
            return tops;
        }
        // A file read once was checked then; the cache is what gets built from it anyway.
        const JsonDocument* document = loader.Cached(assetPath);
        if (!document) {
            // The name is checked before the disk is asked about it, so a path that leaves the
            // assets folder ends here.
            if (std::string problem = loader.CheckPath(assetPath); !problem.empty()) {
                context.SetField("template");
                context.Fail(problem);
                return tops;
            }
            std::error_code statError;
            if (assetPath.empty() || !std::filesystem::is_regular_file(loader.FileOf(assetPath), statError)) {
                context.SetField("template");
                context.Fail("no template at '" + assetPath + "' (looked for " +
                             loader.FileOf(assetPath).string() + ")");
                return tops;
            }
            try {
                document = &loader.Document(assetPath);
            } catch (const RecordError& error) {
                // The place is spelled out because the context still points at the referring file,
                // while the error lies in the file being parsed.
                context.Fail(SceneDataProblem{FileName(assetPath), "", "", error.what()});
                return tops;
            }
        }
        // From here to the matching pop there must be no early return: the file, the scope and the
        // place are all undone at the end of the function.
        files.push_back(assetPath);
        context.SetFile(FileName(assetPath));
        context.SetObject("");
        context.SetField("");
        // Pushed before any object is built, because Defer copies the current scope number into
        // each reference it stores.
        const int scope = context.PushScope();
        const JsonView root = document->Root();
        if (root.IsArray()) {
            // The objects are still built, without the overrides, so their own problems show up in
            // the same report.
            if (overrides) context.Fail("a template used inside another must hold one object, not an array");
            for (std::size_t i = 0; i < root.Size(); ++i) {
                if (GameObject* top = Object(root.At(i), parent, nullptr)) tops.push_back(top);
            }
        } else if (GameObject* top = Object(root, parent, overrides)) {
            tops.push_back(top);
        }
        // In an array file the first object built is the root for relative paths; the others are
        // reached by paths from the scene's roots. A null root sends lookups straight to the
        // scene.
        context.SetScopeRoot(scope, tops.empty() ? nullptr : tops.front());
        context.PopScope();
        files.pop_back();
        // File and object go back to the referring place, but the field does not, so callers set
        // it again before they report on a field.
        context.SetFile(outerFile);
        context.SetObject(outerObject);
        return tops;
    }

    // Builds one object; with overrides, json is a template's top object and overrides the object that
    // referred to it (its name, transform, flags, extra components and children win).
    GameObject* Object(const JsonView& json, GameObject* parent, const JsonView* overrides) {
        if (!json.IsObject()) {
            context.Fail(std::string("expected an object, found ") + json.Describe());
            return nullptr;
        }
        if (const std::optional<JsonView> nested = json.Member("template")) {
            GameObject* built = Nested(json, *nested, parent);
            // A template whose top object uses another template: that one with this file's values, then
            // the referring object's on top.
            if (built && overrides) {
                // The name is set here because Apply leaves it out. It comes before SetObject, so
                // later messages show the new path.
                if (const std::optional<JsonView> name = overrides->Member("name")) {
                    if (const auto text = name->AsString()) built->SetName(std::string(*text));
                }
                context.SetObject(built->path());
                Apply(*overrides, *built);
            }
            return built;
        }
        // The name is settled before creation, with the overrides asked first, so it is not set
        // again afterwards.
        GameObject& object = scene.CreateObject(Name(json, overrides), parent);
        context.SetObject(object.path());
        CheckKeys(json);
        // The order decides who wins: the template's own values go in first and the referring
        // object's are written over them.
        Apply(json, object);
        if (overrides) Apply(*overrides, object);
        return &object;
    }

    GameObject* Nested(const JsonView& json, const JsonView& nested, GameObject* parent) {
        const std::optional<std::string_view> path = nested.AsString();
        if (!path) {
            context.SetField("template");
            context.Fail(std::string("expected an asset path, found ") + nested.Describe());
            return nullptr;
        }
        const std::string assetPath(*path);
        // The scene's own template registry is asked before the files, so a template registered
        // there hides a JSON file with the same path.
        if (scene.templates().Has(assetPath)) {
            // A C++ builder: what data cannot say (generated meshes); the referring object's values apply.
            GameObject* built = scene.templates().Instantiate(scene, assetPath, parent);
            if (!built) {
                context.Fail("the template '" + assetPath + "' could not be built");
                return nullptr;
            }
            if (const std::optional<JsonView> name = json.Member("name")) {
                if (const auto text = name->AsString()) built->SetName(std::string(*text));
            }
            context.SetObject(built->path());
            CheckKeys(json);
            Apply(json, *built);
            return built;
        }
        // This object's JSON travels down as the overrides, and Object applies it on top of the
        // file's values. It must not be applied again here, or components given as arrays would be
        // added twice.
        const std::vector<GameObject*> tops = File(assetPath, parent, &json);
        // File has put the outer object back as the place; this moves it to the object just built
        // so that key problems name it.
        if (!tops.empty()) context.SetObject(tops.front()->path());
        // Runs even when nothing was built, so misspelt keys are reported along with the failed
        // template.
        CheckKeys(json);
        return tops.empty() ? nullptr : tops.front();
    }

    void CheckKeys(const JsonView& json) {
        json.ForEachMember([&](std::string_view key, const JsonView&) {
            if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
                context.SetField(std::string(key));
                context.Fail(
                    "unknown key (an object has name, tag, layer, active, transform, components, "
                    "children and template)");
            }
        });
    }

    std::string Name(const JsonView& json, const JsonView* overrides) {
        // The referring object is asked first. A name that is not a string is reported and the
        // search goes on to the template's own, then to the default, so the object can still be
        // built.
        for (const JsonView* source : {overrides, &json}) {
            if (!source) continue;
            if (const std::optional<JsonView> name = source->Member("name")) {
                if (const auto text = name->AsString()) return std::string(*text);
                context.SetField("name");
                context.Fail(std::string("expected a string, found ") + name->Describe());
            }
        }
        return "GameObject";
    }

    // Everything but the name, in a fixed order: flags, transform, components, children, then the active
    // flag, so an inactive object's children are built before it is switched off.
    void Apply(const JsonView& json, GameObject& object) {
        if (const std::optional<JsonView> tag = json.Member("tag")) {
            std::string text;
            // A value that cannot be read has already been reported by ReadValue; the object keeps
            // what it had and the remaining keys are still applied.
            if (ReadValue(*tag, "tag", text)) object.SetTag(text);
        }
        if (const std::optional<JsonView> layer = json.Member("layer")) {
            int value = 0;
            if (ReadValue(*layer, "layer", value)) {
                // Layers run from 0 to 31: 31 is accepted, 32 and -1 are reported and leave the
                // layer unchanged.
                if (value < 0 || value > 31) {
                    context.SetField("layer");
                    context.Fail("a layer is 0 to 31, got " + std::to_string(value));
                } else {
                    object.SetLayer(value);
                }
            }
        }
        if (const std::optional<JsonView> transform = json.Member("transform")) {
            TransformData data;
            // Keys left out stay empty and are not written: {"position": ...} over a nested
            // template moves the object but keeps its rotation and scale.
            if (ReadValue(*transform, "transform", data)) {
                if (data.position) object.transform().SetLocalPosition(*data.position);
                if (data.rotation) object.transform().SetLocalEulerAngles(*data.rotation);
                if (data.scale) object.transform().SetLocalScale(*data.scale);
            }
        }
        if (const std::optional<JsonView> components = json.Member("components"))
            Components(*components, object);
        if (const std::optional<JsonView> children = json.Member("children")) {
            if (!children->IsArray()) {
                context.SetField("children");
                context.Fail(std::string("expected an array of objects, found ") + children->Describe());
            } else {
                for (std::size_t i = 0; i < children->Size(); ++i) {
                    // Set before the child is built, so an entry that is not an object is reported
                    // as, say, children[2] of this object.
                    context.SetField("children[" + std::to_string(i) + "]");
                    Object(children->At(i), &object, nullptr);
                    // Building the child moved the place to it; without this, problems with the
                    // next child or the active flag would be pinned on the wrong object.
                    context.SetObject(object.path());
                }
            }
        }
        if (const std::optional<JsonView> active = json.Member("active")) {
            bool flag = true;
            if (ReadValue(*active, "active", flag)) object.SetActive(flag);
        }
    }

    template <class T>
    bool ReadValue(const JsonView& value, const std::string& field, T& out) {
        // Reads one value and turns a RecordError into a problem at this field. The path inside
        // the value goes in front of the reason: a fault in the position of a transform reads
        // "position: ..." under the field "transform".
        context.SetField(field);
        try {
            detail::ReadJsonValue(value, out, ReadOptions{.strict = true, .context = &context});
            return true;
        } catch (const RecordError& error) {
            context.Fail(error.Path().empty() ? error.Reason() : error.Path() + ": " + error.Reason());
            return false;
        }
    }

    void Components(const JsonView& components, GameObject& object) {
        if (!components.IsObject()) {
            context.SetField("components");
            context.Fail(std::string("expected an object of components by class name, found ") +
                         components.Describe());
            return;
        }
        // An array adds a new component for each entry, so [{}, {}] adds two and, in overrides,
        // they come on top of the template's. A plain object edits the existing component of that
        // class or adds one.
        components.ForEachMember([&](std::string_view typeName, const JsonView& fields) {
            context.SetField(std::string(typeName));
            const TypeInfo* type = TypeRegistry::Global().Find(typeName);
            if (!type) return context.Fail("unknown component class '" + std::string(typeName) + "'");
            if (type->abstract())
                return context.Fail("'" + std::string(typeName) + "' cannot be added itself");
            if (fields.IsArray()) {
                for (std::size_t i = 0; i < fields.Size(); ++i)
                    Fields(fields.At(i), type->AddTo(object), *type);
            } else {
                Fields(fields, ComponentFor(object, *type), *type);
            }
        });
    }

    // The object's component of exactly this class when it has one (a nested template's, overridden),
    // else a new one.
    static Component& ComponentFor(GameObject& object, const TypeInfo& type) {
        // Compares the exact class, so a component of a subclass is not reused and a new one is
        // added beside it. With several of the same class, the first is taken.
        for (const auto& component : object.components()) {
            if (std::type_index(typeid(*component)) == type.type()) return *component;
        }
        return type.AddTo(object);
    }

    void Fields(const JsonView& fields, Component& component, const TypeInfo& type) {
        if (!fields.IsObject()) {
            context.SetField(type.name());
            context.Fail(std::string("expected an object of fields, found ") + fields.Describe());
            return;
        }
        // Each member is handled apart: a bad field is reported and the rest are still read.
        // Fields left out keep the value the component already has.
        fields.ForEachMember([&](std::string_view name, const JsonView& value) {
            context.SetField(type.name() + "." + std::string(name));
            const FieldInfo* field = type.FindField(name);
            if (!field) return context.Fail("unknown field (" + KnownFields(type) + ")");
            if (field->readOnly || !field->read) return context.Fail("the field is read-only");
            try {
                // The context goes along because a Weak reference is not filled here: its codec
                // defers an assignment that holds the address of the field, so the component must
                // stay alive until ResolveReferences has run.
                field->read(component, value, ReadOptions{.strict = true, .context = &context});
            } catch (const RecordError& error) {
                context.Fail(error.Path().empty() ? error.Reason() : error.Path() + ": " + error.Reason());
            } catch (const std::invalid_argument& error) {
                // A setter's own rule (a collider's size): the value the game would refuse too.
                context.Fail(error.what());
            }
        });
        // The check concerns the component as a whole, so the field goes back to the class name.
        // References are still unresolved at this point. A template's component is checked with
        // its own values first, and again if overrides name it.
        context.SetField(type.name());
        if (std::string problem = component.CheckFields(); !problem.empty()) context.Fail(problem);
    }

    static std::string KnownFields(const TypeInfo& type) {
        std::string names;
        for (const FieldInfo* field : type.AllFields()) {
            // Uses the same test as Fields, so the message offers just the names that Fields would
            // accept.
            if (field->readOnly || !field->read) continue;
            if (!names.empty()) names += ", ";
            names += field->name;
        }
        return names.empty() ? type.name() + " has no fields" : type.name() + " has " + names;
    }
};

TemplateLoader::TemplateLoader(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}
TemplateLoader::~TemplateLoader() = default;

std::shared_ptr<const Palette> TemplateLoader::palette() {
    // Loaded on first use and then kept. A palette that cannot be read is logged and replaced by
    // an empty one, so loading is not tried again and templates that name a colour fail with their
    // own problem.
    if (!palette_) {
        try {
            palette_ = std::make_shared<const Palette>(Palette::Load(assetsDir_ / "palette.json"));
        } catch (const RecordError& error) {
            Log::Error("{}", error.what());
            palette_ = std::make_shared<const Palette>();
        }
    }
    return palette_;
}

std::filesystem::path TemplateLoader::FileOf(std::string_view assetPath) const {
    // Plain joining without a check: "Levels/Level-3" becomes Levels/Level-3.json under the assets
    // folder. CheckPath is what refuses names that lead outside.
    return assetsDir_ / (std::string(assetPath) + ".json");
}

std::string TemplateLoader::CheckPath(std::string_view assetPath) const {
    return CheckInsideAssets(assetsDir_, std::string(assetPath) + ".json");
}

bool TemplateLoader::Exists(std::string_view assetPath) const {
    // A template already parsed counts as existing even if its file has since gone, in line with
    // File, which builds from the cache.
    if (Cached(assetPath)) return true;
    std::error_code error;
    return !assetPath.empty() && CheckPath(assetPath).empty() &&
           std::filesystem::is_regular_file(FileOf(assetPath), error);
}

const JsonDocument* TemplateLoader::Cached(std::string_view assetPath) const {
    const auto it = documents_.find(assetPath);
    return it != documents_.end() ? it->second.get() : nullptr;
}

// Failures to find, read or parse the file come out as RecordError, so File has one type to catch.
// The document is stored after parsing succeeds, so a broken file leaves no entry and is read
// again next time.
const JsonDocument& TemplateLoader::Document(const std::string& assetPath) {
    if (const JsonDocument* cached = Cached(assetPath)) return *cached;
    if (std::string problem = CheckPath(assetPath); !problem.empty()) throw RecordError("", problem);
    std::string text;
    try {
        text = ReadRegularFile(FileOf(assetPath), kMaxTemplateFileBytes);
    } catch (const FileReadError& error) {
        throw RecordError("", error.what());
    }
    auto document = std::make_shared<JsonDocument>(
        JsonDocument::Parse(text, /*allowComments=*/true, /*rejectDuplicateKeys=*/true));
    // The map holds a pointer to the document, so the reference handed out does not move when
    // nested templates add more entries while the outer one is still being walked.
    return *documents_.emplace(assetPath, std::move(document)).first->second;
}

std::vector<GameObject*> TemplateLoader::Instantiate(Scene& scene, std::string_view assetPath,
                                                     GameObject* parent) {
    Build build(*this, scene);
    std::vector<GameObject*> tops;
    {
        auto batch = scene.BeginBatch();
        // Gives a place to problems found before File switches to the template itself, such as a
        // missing file.
        build.context.SetFile(std::string(assetPath) + ".json");
        tops = build.File(std::string(assetPath), parent, nullptr);
        // Runs when all objects exist, so a reference can point forward, and inside the batch, so
        // the handles are set before Awake. Its failures count in the check below.
        build.context.ResolveReferences();
        if (!build.context.problems().empty()) {
            // Destroyed before the batch ends, so no Awake runs on a half-read template.
            for (GameObject* top : tops) scene.Destroy(*top);
        }
    }
    // Thrown after the batch has closed, with the problems from building and from references
    // together.
    if (!build.context.problems().empty()) throw SceneDataError(build.context.problems());
    return tops;
}

std::vector<std::string> TemplateLoader::AllTemplates() const {
    std::vector<std::string> paths;
    std::error_code error;
    // The error_code overloads keep opening and advancing from throwing; such an error ends the
    // walk, and the paths found so far are returned.
    for (auto it = std::filesystem::recursive_directory_iterator(assetsDir_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        const std::filesystem::path relative = std::filesystem::relative(it->path(), assetsDir_);
        if (relative.parent_path().empty()) continue;  // assets/scene.json and the like are settings
        // Levels/Level-3.json becomes "Levels/Level-3", with forward slashes on every platform,
        // which is the form Instantiate takes.
        paths.push_back((relative.parent_path() / relative.stem()).generic_string());
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Makes the loader the fallback of the scene's templates. Both callbacks share ownership of it, so
// it lives as long as they do.
void UseTemplateFiles(Scene& scene, std::shared_ptr<TemplateLoader> loader) {
    scene.templates().SetFallback(
        [loader](Scene& target, std::string_view assetPath, GameObject* parent) -> GameObject* {
            try {
                const std::vector<GameObject*> tops = loader->Instantiate(target, assetPath, parent);
                // The caller gets one object: for an array file that is the first, while the
                // others stay in the scene.
                return tops.empty() ? nullptr : tops.front();
            } catch (const SceneDataError& error) {
                // Problems are logged one by one and become a null result, so a SceneDataError
                // does not reach whoever asked for the template.
                for (const SceneDataProblem& problem : error.problems()) Log::Error("{}", problem.Text());
                return nullptr;
            }
        },
        [loader](std::string_view assetPath) { return loader->Exists(assetPath); });
}

}  // namespace engine
