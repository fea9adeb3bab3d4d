// Scene-data templates: fields of every kind, references seen by Awake, bindings calling operations,
// and the errors of bad files, each naming file, object path and field.
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/scenedata/TemplateLoader.h"
#include "tests/engine/io/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

// The values start at -1, so a number in a file is matched against the enumerators' values, not
// their positions: 1 gives Drive, while 7 is refused. Names work as well, as in "Reverse".
enum class Gear { Reverse = -1, Neutral = 0, Drive = 1 };
CD_ENUM(Gear, Reverse, Neutral, Drive)

class Probe : public Component {
  public:
    // The probe that operations act on when no target is named: a binding without "target" and
    // InvokeOperation with a null target both end up here. It is static, so it outlives a single
    // test and relies on OnDestroy to be emptied.
    static inline Probe* Instance = nullptr;

    float speed = 1.0f;
    int count = 0;
    std::string label;
    Gear gear = Gear::Neutral;
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    std::vector<int> values;
    // A JSON null leaves this empty, and an empty value is written back as null; a number such as
    // 4 comes back as 4.0.
    std::optional<float> limit;
    // Files give a path such as "Other", and writing the field gives the full path from the scene
    // root, such as "Pair/Other". A path that leads to no object is an error of the load.
    Weak<GameObject> partner;
    // Each element needs an object that carries a Probe; naming an object without one is an error,
    // even when the object itself exists.
    std::vector<Weak<Probe>> peers;
    // Files may not set this field: the loader reports it as read-only, although Inspect still
    // writes it out.
    int _calls = 0;
    // Keeps what Awake saw, because looking at partner after the load could not tell a reference
    // set in time from one filled in later.
    std::string _partnerAtAwake;

    Event<> onClick;
    Event<bool> onToggle;

    void Awake() override {
        // The first probe to wake keeps the slot and later ones leave it alone. In the Panel
        // template that is the parent, not its Button or Toggle.
        if (!Instance) Instance = this;
        _partnerAtAwake = partner ? partner->name() : "";
    }
    void OnDestroy() override {
        // Only the holder empties the slot; without this check, destroying some other probe would
        // leave operations with no instance while the first is still alive.
        if (Instance == this) Instance = nullptr;
    }

    void SetCount(int n, bool twice) {
        // The flag makes a lost or swapped argument visible: the arguments 4 and true give 8,
        // while 4 and false would give 4.
        count = twice ? 2 * n : n;
        ++_calls;
    }
    void SetGear(Gear value) { gear = value; }
    void SetLabel(const std::string& text) { label = text; }
    void SetSpeed(float value) { speed = value; }
    void SetOn(bool on) { label = on ? "on" : "off"; }
    int Count() const { return count; }

    static void Describe(ComponentType<Probe>& type);
    // The order here shows in results: Inspect writes the keys in it, and the unknown-field
    // message lists the names in it, beginning with speed and count. The two events are not in
    // this list, since Describe adds them as bindings.
    CD_FIELDS(Probe, speed, count, label, gear, offset, tint, values, limit, partner, peers, _calls,
              _partnerAtAwake)
};

class SizedBox : public Component {
  public:
    glm::vec2 size() const { return size_; }
    // Clamps each axis at zero, so [-3, 4] becomes (0, 4). A loader that wrote size_ directly
    // would leave the -3 in place, which is how the test tells the two apart.
    void SetSize(glm::vec2 size) { size_ = glm::max(size, glm::vec2(0.0f)); }

    static void Describe(ComponentType<SizedBox>& type) {
        type.Property("size", &SizedBox::size, &SizedBox::SetSize);
    }

  private:
    glm::vec2 size_{1.0f};
};

class Skin : public Component {
  public:
    std::string sprite;

    static void Describe(ComponentType<Skin>& type) {
        // The AssetFile gives the folder and extension used to check the name: "tyre" is looked up
        // as sprites/tyre.png. A name that already has the folder, such as "sprites/star", is
        // accepted too, and so is an empty one.
        type.Asset(
            "sprite", [](const Skin& s) { return s.sprite; },
            [](Skin& s, const std::string& v) { s.sprite = v; }, AssetFile{"sprites", ".png"});
    }
};

// Lists just its own field. The sprite comes through the registered base, and the base's fields
// are written ahead of it.
class StripedSkin : public Skin {
  public:
    int stripes = 2;
    CD_FIELDS(StripedSkin, stripes)
};

void Probe::Describe(ComponentType<Probe>& type) {
    // The names given here are those that files and InvokeOperation use. Argument types follow
    // from each method's signature, which is why errors can print SetCount(int, bool), and the
    // order of the operations is the order in which the unknown-operation message lists them.
    type.Binding("onClick", &Probe::onClick)
        .Binding("onToggle", &Probe::onToggle)
        .Operation("SetCount", &Probe::SetCount)
        .Operation("SetGear", &Probe::SetGear)
        .Operation("SetLabel", &Probe::SetLabel)
        .Operation("SetSpeed", &Probe::SetSpeed)
        .Operation("SetOn", &Probe::SetOn)
        .Operation("Count", &Probe::Count);
}

// The derived class is queued before its base: the registry describes the base when it is asked for.
CD_REGISTER_COMPONENT(StripedSkin, Skin);
CD_REGISTER_COMPONENT(Skin);
CD_REGISTER_COMPONENT(Probe);
CD_REGISTER_COMPONENT(SizedBox);

class SceneDataTest : public ::testing::Test {
  protected:
    // The body runs once all members exist, so the scene is already started when a test loads its
    // first template.
    SceneDataTest() : loader(assets.Path()) { scene.Start(); }

    // Appends .json to the name and replaces any earlier file. The stream is a temporary that
    // closes at the end of its statement, so the text is fully on disk before a load reads it.
    void Write(const std::string& assetPath, const std::string& text) {
        const auto file = assets.Path() / (assetPath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // The text of the load's error, or "" when it loaded.
    std::string ErrorOf(const std::string& assetPath) {
        // Catches the loader's own error type alone; any other exception leaves this method and
        // fails the test.
        try {
            loader.Instantiate(scene, assetPath);
        } catch (const SceneDataError& error) {
            return error.what();
        }
        return "";
    }

    static std::string Inspect(const Component& component) {
        // Looks the type up from the object itself, so a StripedSkin passed as a Component still
        // yields its own fields and those of Skin.
        const TypeInfo* type = TypeRegistry::Global().Of(component);
        JsonWriter writer;
        writer.BeginObject();
        for (const FieldInfo* field : type->AllFields()) {
            // A field without a write function has no JSON form, and calling it would fail.
            if (!field->write) continue;
            writer.Key(field->name);
            field->write(component, writer);
        }
        writer.EndObject();
        return writer.Take();
    }

    // Must stay ahead of loader: members are built in the order of declaration, and the loader's
    // constructor takes this folder's path.
    testing::TempDir assets;
    TemplateLoader loader;
    Scene scene;
};

// Registrations run in whatever order the program's files start; a class's base is found all the same.
TEST_F(SceneDataTest, AClassRegisteredBeforeItsBaseTakesTheBasesFields) {
    const TypeInfo* striped = TypeRegistry::Global().Find("StripedSkin");
    ASSERT_NE(striped, nullptr);
    ASSERT_NE(striped->base(), nullptr);
    EXPECT_EQ(striped->base()->name(), "Skin");
    Write("Striped", R"({"name": "A", "components": {"StripedSkin": {"sprite": "", "stripes": 3}}})");
    const auto* skin = loader.Instantiate(scene, "Striped").front()->GetComponent<StripedSkin>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(Inspect(*skin), R"({"sprite":"","stripes":3})");
}

TEST_F(SceneDataTest, ATemplateSetsEveryKindOfFieldAndAwakeSeesItsReferences) {
    Write("Things/Pair", R"({
      // comments are allowed in hand-written files
      "name": "Pair", "tag": "Player", "layer": 3,
      "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
      "components": {
        "Probe": {"speed": 2.5, "count": 7, "label": "first", "gear": "Reverse", "offset": [1, 0, -1],
                  "tint": [0.5, 0.25, 1, 1], "values": [3, 1, 2], "limit": 4, "partner": "Other",
                  "peers": [".", "Other"]},
        "SizedBox": {"size": [-3, 4]}
      },
      "children": [
        {"name": "Other", "active": false, "components": {"Probe": {"gear": 1, "limit": null}}}
      ]
    })");
    // The result holds top-level objects only, so the child "Other" is not counted and is found by
    // its path instead.
    const auto tops = loader.Instantiate(scene, "Things/Pair");
    ASSERT_EQ(tops.size(), 1u);
    GameObject& pair = *tops.front();
    EXPECT_EQ(pair.tag(), "Player");
    EXPECT_EQ(pair.layer(), 3);
    EXPECT_EQ(pair.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(pair.transform().localScale(), glm::vec3(2));
    const Probe& probe = *pair.GetComponent<Probe>();
    // The child exists and the reference is set before the parent's Awake runs, even though the
    // child is inactive.
    EXPECT_EQ(probe._partnerAtAwake, "Other");
    EXPECT_EQ(pair.GetComponent<SizedBox>()->size(), glm::vec2(0, 4)) << "set through the setter";
    GameObject* other = scene.FindByPath("Pair/Other");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->activeSelf());
    // Whole numbers in float fields gain a decimal, as limit 4 becomes 4.0, while the integers in
    // values stay as they were. _calls is still 0 because loading count does not go through
    // SetCount.
    EXPECT_EQ(Inspect(probe),
              R"({"speed":2.5,"count":7,"label":"first","gear":"Reverse","offset":[1.0,0.0,-1.0],)"
              R"("tint":[0.5,0.25,1.0,1.0],"values":[3,1,2],"limit":4.0,"partner":"Pair/Other",)"
              R"("peers":["Pair","Pair/Other"],"_calls":0,"_partnerAtAwake":"Other"})");
    EXPECT_THAT(Inspect(*other->GetComponent<Probe>()), ::testing::HasSubstr(R"("gear":"Drive")"));
    EXPECT_THAT(Inspect(*other->GetComponent<Probe>()), ::testing::HasSubstr(R"("limit":null)"));
}

TEST_F(SceneDataTest, NestedTemplatesTakeTheReferringObjectsValuesAndBuildersStillWork) {
    Write("Parts/Wheel", R"({"name": "Wheel", "components": {"Probe": {"label": "wheel", "count": 1}}})");
    Write("Things/Car", R"({"name": "Car", "children": [
        {"template": "Parts/Wheel", "name": "Front", "transform": {"position": [0, 0, 2]},
         "components": {"Probe": {"count": 2}}},
        {"template": "Parts/Wheel"},
        {"template": "Generated/Cone", "name": "Cone"}]})");
    // A builder is found under the same kind of name as a file and needs no file of its own. It
    // names its object "Generated", yet the lookup below finds "Car/Cone", since the referring
    // entry's name replaces it.
    scene.templates().Register("Generated/Cone", [](Scene& s, GameObject* parent) -> GameObject& {
        return s.CreateObject("Generated", parent);
    });
    loader.Instantiate(scene, "Things/Car");
    const Probe* front = scene.FindByPath("Car/Front")->GetComponent<Probe>();
    // Overrides work field by field: the entry gives count 2 and says nothing of label, so "wheel"
    // stays from the Wheel file.
    EXPECT_EQ(front->count, 2);
    EXPECT_EQ(front->label, "wheel");
    EXPECT_EQ(scene.FindByPath("Car/Front")->GetComponents<Probe>().size(), 1u) << "overridden, not added";
    EXPECT_EQ(scene.FindByPath("Car/Wheel")->GetComponent<Probe>()->count, 1);
    EXPECT_NE(scene.FindByPath("Car/Cone"), nullptr);
}

TEST_F(SceneDataTest, ATemplateBuiltOnAnotherTemplateKeepsAllThreeLayers) {
    Write("Parts/Base",
          R"({"name": "Base", "active": false, "components": {"Probe": {"label": "base", "count": 1}}})");
    Write("Parts/Door", R"({"template": "Parts/Base", "name": "Door", "components": {"Probe": {"count": 2}},
                            "children": [{"name": "Handle"}]})");
    Write("Things/House", R"({"name": "House", "children": [
        {"template": "Parts/Door", "name": "Front Door", "components": {"Probe": {"speed": 3, "partner": "Handle"}}}]})");
    loader.Instantiate(scene, "Things/House");
    GameObject* door = scene.FindByPath("House/Front Door");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->activeSelf()) << "the base's flag";
    const Probe& probe = *door->GetComponent<Probe>();
    EXPECT_EQ(probe.label, "base");
    EXPECT_EQ(probe.count, 2);
    EXPECT_EQ(probe.speed, 3.0f);
    // "Handle" is written in the House file, but the object comes from the Door file, so the
    // reference can be resolved only after the nested template's children are built.
    EXPECT_EQ(probe.partner.Get(), scene.FindByPath("House/Front Door/Handle"));
    EXPECT_EQ(door->GetComponents<Probe>().size(), 1u);
}

TEST_F(SceneDataTest, BindingsCallOperationsWithEveryArgumentKind) {
    Write("UI/Panel", R"({"name": "Panel", "components": {"Probe": {}}, "children": [
        {"name": "Button", "components": {"Probe": {"onClick": [
            {"call": "Probe.SetCount", "args": [4, true]},
            {"call": "Probe.SetGear", "args": ["Drive"]},
            {"call": "Probe.SetSpeed", "args": [3]},
            {"call": "Probe.SetLabel", "args": ["clicked"], "target": "Button"}]}}},
        {"name": "Toggle", "components": {"Probe": {"onToggle": {"call": "Probe.SetOn", "target": "."}}}}]})");
    loader.Instantiate(scene, "UI/Panel");
    Probe& panel = *scene.FindByPath("Panel")->GetComponent<Probe>();
    Probe& button = *scene.FindByPath("Panel/Button")->GetComponent<Probe>();
    // The checks below rest on this: three calls of the button's binding name no target and must
    // land on the panel, not on the button that raised the event.
    ASSERT_EQ(Probe::Instance, &panel);
    button.onClick.Raise();
    EXPECT_EQ(panel.count, 8);
    EXPECT_EQ(panel.gear, Gear::Drive);
    EXPECT_EQ(panel.speed, 3.0f);
    EXPECT_EQ(button.label, "clicked") << "the target's component, not the instance";
    EXPECT_EQ(panel.label, "");
    // The binding's target "." means the template's top object, Panel, and not Toggle, which holds
    // the binding. With no "args" given, the event's own true is passed to SetOn.
    scene.FindByPath("Panel/Toggle")->GetComponent<Probe>()->onToggle.Raise(true);
    EXPECT_EQ(panel.label, "on") << "the toggle's state fills the missing argument";
}

TEST_F(SceneDataTest, OperationsByNameRefuseWhatTheyCannotTake) {
    Write("Things/One", R"({"name": "One", "components": {"Probe": {"count": 3}}})");
    loader.Instantiate(scene, "Things/One");
    // An int result comes back widened to 64 bits, so asking the variant for int would not do.
    EXPECT_EQ(std::get<std::int64_t>(InvokeOperation(scene, "Probe.Count", nullptr, {})), 3);
    InvokeOperation(scene, "Probe.SetGear", nullptr, {std::int64_t{-1}});
    EXPECT_EQ(Probe::Instance->gear, Gear::Reverse) << "enums by value too";
    // Each error is a part of the expected message, not the whole. The case 1 << 40 is there
    // because cutting it to 32 bits would quietly give 0, and 2.5 because it must not be rounded.
    const struct {
        const char* operation;
        ArgList args;
        const char* error;
    } cases[] = {
        {"Nope.SetCount", {}, "unknown class 'Nope'"},
        {"Probe.Jump", {}, "'Probe' has no operation 'Jump' (it has SetCount, SetGear"},
        {"Probe", {}, "not of the form Class.Operation"},
        {"Probe.SetCount", {std::int64_t{1}}, "SetCount(int, bool) takes 2 arguments, got 1"},
        {"Probe.SetCount", {std::string("x"), true}, "argument 1: expected an integer, got a string \"x\""},
        {"Probe.SetCount", {std::int64_t{1} << 40, true}, "argument 1: expected an integer in range"},
        {"Probe.SetCount", {2.5, true}, "argument 1: expected an integer, got a number 2.5"},
        {"Probe.SetGear", {std::string("Park")}, "expected one of Reverse|Neutral|Drive"},
        {"Probe.SetGear", {std::int64_t{5}}, "expected one of Reverse|Neutral|Drive"},
        {"Probe.SetSpeed", {std::numeric_limits<double>::infinity()}, "expected a finite number"},
    };
    for (const auto& c : cases) {
        try {
            InvokeOperation(scene, c.operation, nullptr, c.args);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.operation << " ran";
        } catch (const OperationError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.error)) << c.operation;
        }
    }
    scene.Destroy(*scene.FindByPath("One"));
    // A frame runs before the check so that the destroyed probe is gone and its OnDestroy has
    // emptied Instance.
    scene.RunFrame();
    EXPECT_THROW(InvokeOperation(scene, "Probe.Count", nullptr, {}), OperationError) << "no live instance";
}

TEST_F(SceneDataTest, BadFilesNameTheFileTheObjectAndTheFieldAndLeaveNothingBehind) {
    // An empty error marks a case that must load. These sit next to near-identical failing ones,
    // so a check that refuses too much is caught as well.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"name": "A", "components": {"Nope": {}}})",
         "Bad/File.json: A: Nope: unknown component class 'Nope'"},
        {R"({"name": "A", "components": {"Probe": {"sped": 1}}})",
         "Bad/File.json: A: Probe.sped: unknown field (Probe has speed, count"},
        {R"({"name": "A", "components": {"Probe": {"speed": "fast"}}})",
         "Bad/File.json: A: Probe.speed: expected a number, found a string"},
        {R"({"name": "A", "components": {"Probe": {"offset": [1, 2]}}})",
         "Probe.offset: expected an array of 3 numbers, found 2 elements"},
        {R"({"name": "A", "components": {"Probe": {"values": [1, "x"]}}})",
         "Probe.values: [1]: expected an integer, found a string"},
        {R"({"name": "A", "components": {"Probe": {"gear": "Park"}}})",
         "Probe.gear: unknown name 'Park' (one of Reverse, Neutral, Drive)"},
        {R"({"name": "A", "components": {"Probe": {"gear": 7}}})",
         "Probe.gear: no enumerator has the value 7"},
        {R"({"name": "A", "components": {"Probe": {"_calls": 3}}})", "Probe._calls: the field is read-only"},
        {R"({"name": "A", "children": [{"name": "B", "components": {"Probe": {"partner": "Missing"}}}]})",
         "Bad/File.json: A/B: Probe.partner: no object at path 'Missing'"},
        {R"({"name": "A", "components": {"Probe": {"peers": ["."]}}, "children": [{"name": "B"}]})", ""},
        {R"({"name": "A", "components": {"Probe": {"peers": ["B"]}}, "children": [{"name": "B"}]})",
         "Probe.peers: 'A/B' has no Probe"},
        {R"({"name": "A", "components": {"Probe": {"onClick": [{"call": "Probe.Fly"}]}}})",
         "Probe.onClick: [0].call: 'Probe' has no operation 'Fly'"},
        {R"({"name": "A", "components": {"Probe": {"onClick": {"call": "Probe.SetCount", "args": [1]}}}})",
         "Probe.onClick: call: Probe.SetCount(int, bool) takes 2 arguments, got 1"},
        {R"({"name": "A", "components": {"Probe": {"onClick": {"call": "Probe.SetGear", "args": ["Up"]}}}})",
         "call: Probe.SetGear(Reverse|Neutral|Drive): argument 1: expected one of"},
        {R"({"name": "A", "components": {"Probe": {"onToggle": {"call": "Probe.SetOn", "target": "Z"}}}})",
         "Probe.onToggle: no object at path 'Z'"},
        {R"({"name": "A", "colour": "red"})", "Bad/File.json: A: colour: unknown key"},
        {R"({"name": "A", "layer": 40})", "A: layer: a layer is 0 to 31, got 40"},
        {R"({"name": "A", "children": [{"template": "Bad/Missing"}]})",
         "A: template: no template at 'Bad/Missing'"},
        {R"({"name": "A", "children": [{"template": "Bad/File"}]})", "'Bad/File' includes itself"},
        {R"({"name": "A", )", "Bad/File.json: invalid JSON: parse error"},
        {R"({"name": "A", "components": {"Skin": {"sprite": "tyre"}}})",
         "A: Skin.sprite: no file 'sprites/tyre.png' under the assets folder"},
        {R"({"name": "A", "components": {"Skin": {"sprite": "sprites/star"}}})", ""},
        // Names stay inside the assets folder: the game reads nothing else because data says so.
        {R"({"name": "A", "children": [{"template": "/etc/hostname"}]})",
         "A: template: '/etc/hostname.json' is absolute"},
        {R"({"name": "A", "children": [{"template": "Bad/../../outside"}]})",
         "A: template: 'Bad/../../outside.json' steps out of the assets folder with '..'"},
        {R"({"name": "A", "components": {"Skin": {"sprite": "/etc/hostname"}}})",
         "A: Skin.sprite: '/etc/hostname.png' is absolute"},
        {R"({"name": "A", "components": {"Skin": {"sprite": "leak"}}})",
         "A: Skin.sprite: 'sprites/leak.png' leads outside the assets folder"},
        {R"({"name": "A", "children": [{"template": "Linked/Out"}]})",
         "A: template: 'Linked/Out.json' leads outside the assets folder"},
        // nlohmann would keep the last of the two.
        {R"({"name": "A", "name": "B"})", "Bad/File.json: name: invalid JSON: the key 'name' is given twice"},
        {R"({"name": "A", "components": {"Probe": {"speed": 1, "speed": 2}}})",
         "components.Probe.speed: invalid JSON: the key 'speed' is given twice"},
        {R"({"name": "A", "components": {"Skin": {"sprite": "star"}}})", ""},
    };
    Write("sprites/star", "");  // any file will do: only its presence is checked
    // Write can only make .json files, so the image is made under that ending and then renamed.
    std::filesystem::rename(assets.Path() / "sprites/star.json", assets.Path() / "sprites/star.png");
    // Links whose files lie outside the assets folder.
    testing::TempDir elsewhere;
    std::ofstream(elsewhere / "leak.png") << "";
    std::ofstream(elsewhere / "Out.json") << R"({"name": "Out"})";
    std::filesystem::create_symlink(elsewhere / "leak.png", assets.Path() / "sprites/leak.png");
    // "Linked/Out" has no ".." and is not absolute, so only following the link shows that it
    // leaves the folder. Out.json is a valid template, so its content cannot be the reason for the
    // refusal.
    std::filesystem::create_directory_symlink(elsewhere.Path(), assets.Path() / "Linked");
    for (const auto& c : cases) {
        // Each case reuses this one name, which the messages expect and which the "includes
        // itself" case needs in order to refer to its own file.
        Write("Bad/File", c.text);
        // The path does not change between cases, so a cached template would make a later case see
        // an earlier one's text.
        loader.ClearCache();
        // Counted anew for each case, because the cases that load leave their object "A" in the
        // scene.
        const std::size_t before = scene.Roots().size();
        const std::string error = ErrorOf("Bad/File");
        if (*c.error == '\0') {
            EXPECT_EQ(error, "") << c.text;
            continue;
        }
        EXPECT_THAT(error, ::testing::HasSubstr(c.error)) << c.text;
        // Gives objects that a failed load had begun to build and then destroyed a frame in which
        // to go away before the roots are counted.
        scene.RunFrame();
        EXPECT_EQ(scene.Roots().size(), before) << "a template with problems leaves nothing: " << c.text;
    }
}

// A chain of distinct templates deeper than the limit is said to be that, not a cycle.
TEST_F(SceneDataTest, NestingDeeperThanTheLimitIsNotCalledACycle) {
    // File i refers to file i + 1, so the files 0 to 39 form a straight chain in which no name
    // comes up twice.
    for (int i = 0; i < 40; ++i)
        Write("Deep/" + std::to_string(i), R"({"template": "Deep/)" + std::to_string(i + 1) + R"("})");
    // Ends the chain in a real object, so depth is the only thing wrong with it.
    Write("Deep/40", R"({"name": "Bottom"})");
    const std::string error = ErrorOf("Deep/0");
    // Deep/0 to Deep/31 make up the 32 allowed levels, so Deep/32 is the first one refused. The
    // message also names the template where the chain began.
    EXPECT_THAT(error, ::testing::HasSubstr("'Deep/32' is nested deeper than 32 templates (from 'Deep/0')"));
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("includes itself")));
}

TEST_F(SceneDataTest, EveryProblemOfAFileIsReportedAtOnce) {
    Write("Bad/Many", R"({"name": "A", "components": {"Probe": {"speed": true, "count": "x"}, "Nope": {}},
                         "children": [{"name": "B", "components": {"Probe": {"partner": "Gone"}}}]})");
    try {
        loader.Instantiate(scene, "Bad/Many");
        FAIL() << "loaded";
    } catch (const SceneDataError& error) {
        // The four are the bool in speed, the string in count, the unknown class Nope and the
        // missing object "Gone". The last belongs to a child, so the load must go on to children
        // and references after finding errors in the parent.
        EXPECT_EQ(error.problems().size(), 4u) << error.what();
    }
}

}  // namespace
}  // namespace engine
