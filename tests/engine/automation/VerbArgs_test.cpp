// The argument reader of automation verbs: what each read takes, and one message shape for every
// refusal (the verb once, the argument by position and name, what was expected and what came).
#include "engine/automation/VerbArgs.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine {
namespace {

using nlohmann::json;

// Gives the message of the refusal. "no error" matches none of the expected texts, so a read that
// wrongly succeeds fails its test; an exception of another type isn't caught here and fails the
// test as well.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const AutomationError& e) {
        return e.what();
    }
    return "no error";
}

// The parser handed to Enum: nullopt means an unknown name, which Enum turns into a refusal that
// lists the choices.
std::optional<int> BackOnly(std::string_view name) {
    return name == "back" ? std::optional(1) : std::nullopt;
}

TEST(VerbArgs, RefusalsNameTheVerbTheArgumentAndWhatCame) {
    // One bad value for each name in the signature below, in the same order. The explicit length 3
    // keeps the NUL in the first. 1e39 is finite as a double but beyond the largest float, about
    // 3.4e38, so Float refuses it.
    const json args = json::array({std::string("a\0b", 3), -5'000'000'000LL, 2.5, std::nan(""), 1e39, json(),
                                   json::array({1, 2}), json::object()});
    // The signature ends at the colon, and the words after it stay out of messages. Argument names
    // are read from the list in brackets, so "[, limit=3]" gives just 'limit'.
    const VerbArgs a("probe", "probe(name, count, ratio[, limit=3], big, gap, list, table): what it does",
                     args);
    EXPECT_EQ(a.signature(), "probe(name, count, ratio[, limit=3], big, gap, list, table)");
    struct Case {
        std::function<void()> read;
        const char* message;
    };
    // Reads count from 0, messages from 1. Index 5 holds a JSON null and is reported as nil, while
    // index 8 is past the end of both the values and the names, so it is "nothing" and has a
    // number but no name. With no bounds given, Int falls back on the range of int and names the
    // bound that was broken.
    const Case cases[] = {
        {[&] { a.String(0, VerbArgs::Text::NoNul); },
         "probe(name, count, ratio[, limit=3], big, gap, list, table): argument 1 'name': expected a string "
         "without NUL bytes, got 'a\\0b'"},
        {[&] { a.Int(1); }, "argument 2 'count': expected an integer >= -2147483648, got -5000000000"},
        {[&] { a.Int64(1, 0, 100); },
         "argument 2 'count': expected an integer from 0 to 100, got -5000000000"},
        {[&] { a.Int(2); }, "argument 3 'ratio': expected an integer, got 2.5"},
        {[&] { a.Bool(2); }, "argument 3 'ratio': expected true or false, got 2.5"},
        {[&] { a.Number(2, 3.0, 4.0); }, "argument 3 'ratio': expected a finite number from 3 to 4, got 2.5"},
        {[&] { a.Number(3); }, "argument 4 'limit': expected a finite number, got nan"},
        {[&] { a.Float(4); }, "argument 5 'big': expected a finite number, got 1e+39"},
        {[&] { a.String(5); }, "argument 6 'gap': expected a string, got nil"},
        {[&] { a.Value(5); }, "argument 6 'gap': expected a value, got nil"},
        {[&] { a.String(6); }, "argument 7 'list': expected a string, got a list of 2"},
        {[&] { a.Float(7); }, "argument 8 'table': expected a finite number, got a table"},
        {[&] { a.Bool(8); }, "argument 9: expected true or false, got nothing"},
        {[&] { a.Enum(0, "a key", BackOnly, "back, left"); },
         "argument 1 'name': expected a key (back, left), got 'a\\0b'"},
        {[&] { a.Fail("not now"); }, "probe(name, count, ratio[, limit=3], big, gap, list, table): not now"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.read);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the verb.
        EXPECT_EQ(error.rfind("probe(", 0), 0u) << error;
        // Starting at 1 skips that first name, so a match here would be a second one.
        EXPECT_EQ(error.find("probe(", 1), std::string::npos) << "named once: " << error;
    }
}

TEST(VerbArgs, GoodValuesReadAndLeftOutOnesTakeTheirDefault) {
    // The null at index 5 and the missing index 6 are the two ways to leave an argument out.
    const json args = json::array({true, 7, 3.0, 0.25, "text", json()});
    const VerbArgs a("v", "v(flag, n, whole, x, s[, opt])", args);
    EXPECT_TRUE(a.Bool(0));
    // 7 is also the upper bound, so bounds are inclusive.
    EXPECT_EQ(a.Int(1, 0, 7), 7);
    EXPECT_EQ(a.Int(2), 3) << "a float with a whole value is an integer";
    EXPECT_EQ(a.Float(3, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(a.String(4, VerbArgs::Text::NonEmpty), "text");
    EXPECT_FALSE(a.Has(5));
    EXPECT_EQ(a.OptFloat(5).value_or(-1.0f), -1.0f) << "nil is left out";
    EXPECT_EQ(a.OptInt(6).value_or(9), 9) << "past the end is left out";
    EXPECT_EQ(a.As<std::string>(4), "text");
    EXPECT_EQ(a.As<std::uint8_t>(1), 7);
    const json big = json::array({300});
    // The range comes from the type: 300 is refused, where a plain cast to eight bits would wrap
    // to 44.
    EXPECT_NE(ErrorOf([&] { VerbArgs("v", "v(n)", big).As<std::uint8_t>(0); }).find("from 0 to 255, got 300"),
              std::string::npos);
    // The default is for absent values only; a 7 that is present still has to fit the range.
    EXPECT_NE(ErrorOf([&] { a.OptFloat(1, 0.0f, 1.0f); }).find("from 0 to 1, got 7"), std::string::npos)
        << "given but wrong is refused";
}

TEST(VerbArgs, TailReadsAnOperationsArgumentsAtTheirPlaceInTheCall) {
    const json args = json::array({"DoVibration", 200, "strong"});
    const VerbArgs a("bridge", "bridge(operation, ...)", args);
    // The tail starts at argument 1 and counts from 0 again, so op.Int(0) reads 200. Messages keep
    // the place in the whole call: index 1 of the tail is argument 3, named 'strength' after the
    // operation's own signature.
    const VerbArgs op = a.Tail(1, "DoVibration(ms, strength)");
    EXPECT_EQ(op.size(), 2u);
    EXPECT_EQ(op.Int(0), 200);
    EXPECT_EQ(
        ErrorOf([&] { op.Float(1); }),
        "bridge(operation, ...): DoVibration(ms, strength): argument 3 'strength': expected a finite number, "
        "got 'strong'");
    EXPECT_EQ(a.Named("boom"), "bridge(operation, ...): boom");
    // Text that already begins with the signature is returned as it is, so an error can pass
    // through several layers without being prefixed twice.
    EXPECT_EQ(a.Named("bridge(operation, ...): boom"), "bridge(operation, ...): boom") << "already named";
}

class Marker : public Component {};

TEST(VerbArgs, ObjectsAreFoundByPathOrByNameAndComponentsOnThem) {
    Scene scene(std::make_unique<VirtualClock>());
    GameObject& canvas = scene.CreateObject("Canvas");
    // As a child of Canvas, its path is Canvas/Buy. The bare name is therefore not a path to it,
    // and only the NameOrPath lookup finds it by that.
    GameObject& buy = scene.CreateObject("Buy", &canvas);
    const json args = json::array({"Canvas/Buy", "Buy", "Canvas/Nope"});
    const VerbArgs a("tap", "tap(path, name, other)", args);
    EXPECT_EQ(&a.Object(0, scene), &buy);
    EXPECT_EQ(&a.Object(1, scene, VerbArgs::Lookup::NameOrPath), &buy);
    EXPECT_EQ(ErrorOf([&] { a.Object(1, scene); }),
              "tap(path, name, other): argument 2 'name': no object at path 'Buy'");
    EXPECT_EQ(ErrorOf([&] { a.Object(2, scene); }),
              "tap(path, name, other): argument 3 'other': no object at path 'Canvas/Nope'");
    // The wording follows the lookup: "no object named" here, "no object at path" for the same
    // value above.
    EXPECT_EQ(ErrorOf([&] { a.Object(2, scene, VerbArgs::Lookup::NameOrPath); }),
              "tap(path, name, other): argument 3 'other': no object named 'Canvas/Nope'");
    auto& marker = buy.AddComponent<Marker>();
    // The last argument is the type's name for the message, as in "has no Marker" below.
    EXPECT_EQ(&a.Component<Marker>(0, scene, "Marker"), &marker);
    const json other = json::array({"Other"});
    // The object exists but has no Marker, so the refusal must come from the component step and
    // not from the lookup.
    scene.CreateObject("Other");
    EXPECT_EQ(ErrorOf([&] { VerbArgs("drive", "drive(name)", other).Component<Marker>(0, scene, "Marker"); }),
              "drive(name): argument 1 'name': 'Other' has no Marker");
}

TEST(VerbArgs, RegistryCallsAddTheSignatureToOtherFailuresOnce) {
    AutomationRegistry registry;
    // The three verbs fail in different ways. This one throws a plain exception, which gets the
    // signature in front, without the help text after the colon. The next fails through VerbArgs,
    // which has already named the verb, and the third writes the signature itself; neither may get
    // it twice.
    registry.AddVerb("boom", "boom(x): fails",
                     [](const VerbArgs&) -> json { throw std::runtime_error("deep"); });
    registry.AddVerb("own", "own(x)", [](const VerbArgs& a) -> json {
        a.Float(0);
        return nullptr;
    });
    registry.AddVerb("raw", "raw(x)", [](const json&) -> json { throw AutomationError("raw(x) needs x"); });
    // Calls with an empty list, so x is missing, which is why "own" reports "got nothing".
    const auto call = [&](const char* verb) { return ErrorOf([&] { registry.Call(verb, json::array()); }); };
    EXPECT_EQ(call("boom"), "boom(x): deep");
    EXPECT_EQ(call("own"), "own(x): argument 1 'x': expected a finite number, got nothing");
    EXPECT_EQ(call("raw"), "raw(x) needs x");
}

}  // namespace
}  // namespace engine
