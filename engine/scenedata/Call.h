#pragma once
// A control's binding to a public operation, as scene data writes it:
//   {"call": "LevelManager.SetLevel", "args": [3, true]}
//   {"call": "PauseScreenHandler.Resume", "target": "Canvas/Pause"}
// Without a target the call runs on the class's live instance (its Instance slot); with one, on that
// object's component of the class. Arguments the data leaves out at the end are filled with the
// values the control's event carries (a toggle's state, a slider's value).

#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/io/Record.h"
#include "engine/scenedata/ArgValue.h"

#include <string>

namespace engine {

struct Call {
    std::string operation;  // "Class.Operation"
    ArgList args;
    Weak<GameObject> target;  // empty: the class's live instance
    std::string targetPath;   // as written, for messages
};

// Runs call in scene with eventArgs appended; returns the operation's result. Throws OperationError
// when the operation, its instance or an argument is wrong.
ArgValue Invoke(Scene& scene, const Call& call, const ArgList& eventArgs = {});

// Runs "Class.Operation" on component (or on the class's live instance when component is null) with
// args; the same checks and errors.
ArgValue InvokeOperation(Scene& scene, std::string_view operation, Component* component, const ArgList& args);

// The scalar as an argument; throws RecordError for arrays and objects.
ArgValue ArgFromJson(const JsonView& value);

template <>
struct ValueCodec<Call> {
    // Checks at load that the operation exists and takes the given arguments (eventArity more may
    // follow from the event); the target is resolved with the template's other references.
    static void Read(const JsonView& value, Call& out, const ReadOptions& options, std::size_t eventArity);
    static void Read(const JsonView& value, Call& out, const ReadOptions& options) {
        Read(value, out, options, 0);
    }
    static void Write(JsonWriter& writer, const Call& call, const WriteOptions& options);
    static void Schema(JsonWriter& writer);
};

}  // namespace engine
