#include "engine/automation/ScriptRunner.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/LuaJson.h"
#include "engine/automation/VerbArgs.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"

#include <fmt/format.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace engine {

namespace {

// Thrown through the game's code when the run is over (quit, the frame limit): the verb or built-in
// that ran the frame turns it into the script's stop. Not a std::exception, so nothing on the way
// mistakes it for a failure of its own.
struct RunStopped {};

// Raised as the error object once the game asked to quit: the script stops there and the run succeeds.
char g_quitSentinel = 0;

constexpr const char* kGuardsChunk = "=(script guards)";

// "file:line: " of the innermost script line running, past C functions (pcall) and the guards below.
std::string ScriptLine(lua_State* L) {
    lua_Debug ar;
    for (int level = 1; lua_getstack(L, level, &ar) != 0; ++level) {
        lua_getinfo(L, "Sl", &ar);
        if (ar.currentline > 0 && std::string_view(ar.source) != kGuardsChunk)
            return fmt::format("{}:{}: ", ar.short_src, ar.currentline);
    }
    return {};
}

}  // namespace

struct ScriptRunner::Impl {
    Scene& scene;
    VirtualClock& clock;
    AutomationRegistry& registry;
    std::int64_t maxFrames;
    std::function<void()> runFrame;
    AutomationRegistry::FrameDriver previousDriver;
    lua_State* L = nullptr;
    std::int64_t framesRun = 0;
    // The longest wall time a frame took since state() last read it: the virtual clock hides a frame that
    // blocks (on a file, a lock, a request), the wall clock does not.
    double longestFrameMs = 0.0;
    // Set once the run is over: quit (exit code 0) or the frame limit (1). From then on every built-in,
    // verb and error catcher (pcall, xpcall, coroutine.resume) raises it again, so the script ends.
    std::optional<ScriptResult> stop;
    bool stopPlaced = false;  // the message carries the script line it happened at

    Impl(Scene& s, VirtualClock& c, AutomationRegistry& r, ScriptOptions options)
        : scene(s), clock(c), registry(r), maxFrames(options.maxFrames), previousDriver(r.frameDriver()) {
        runFrame = options.runFrame ? std::move(options.runFrame)
                   : previousDriver ? previousDriver
                                    : std::function<void()>([&s] { s.RunFrame(); });
    }

    // One frame, counted against the limit; throws RunStopped once the run is over, and names a
    // failure inside the game.
    void Step() {
        if (stop) throw RunStopped{};
        if (maxFrames > 0 && framesRun >= maxFrames) {
            stop = ScriptResult{1, fmt::format("frame limit reached: the script was stopped after {} frames "
                                               "and had not ended",
                                               framesRun)};
            throw RunStopped{};
        }
        ++framesRun;
        const auto began = std::chrono::steady_clock::now();
        try {
            runFrame();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
            longestFrameMs = std::max(longestFrameMs, took.count());
        } catch (const std::exception& e) {
            throw AutomationError(std::string("a frame failed: ") + e.what());
        }
        if (scene.quitRequested()) stop = ScriptResult{};
    }

    [[noreturn]] void RaiseStop(lua_State* state) {
        if (stop->exitCode == 0) {
            lua_pushlightuserdata(state, &g_quitSentinel);
        } else {
            if (!stopPlaced) {
                stop->message = ScriptLine(state) + stop->message;
                stopPlaced = true;
            }
            lua_pushlstring(state, stop->message.data(), stop->message.size());
        }
        lua_error(state);
        std::abort();  // lua_error does not return
    }

    void CheckStop(lua_State* state) {
        if (!stop && scene.quitRequested()) stop = ScriptResult{};
        if (stop) RaiseStop(state);
    }

    static Impl& From(lua_State* L) { return *static_cast<Impl*>(lua_touserdata(L, lua_upvalueindex(1))); }
};

namespace {

using Impl = ScriptRunner::Impl;
using Text = VerbArgs::Text;

// Runs a C++ step of a built-in or verb: the end of the run becomes the script's stop, any other
// failure a Lua error at the calling line with its message (the C++ build of Lua would otherwise take
// the exception for an error without a message).
template <typename F>
auto Guarded(lua_State* L, Impl& self, const VerbArgs* args, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const RunStopped&) {
        self.RaiseStop(L);
    } catch (const std::exception& e) {
        const std::string message = args ? args->Named(e.what()) : std::string(e.what());
        luaL_error(L, "%s", message.c_str());
    }
    std::abort();  // both handlers raise a Lua error
}

bool CallPredicate(lua_State* L, int fn) {
    lua_pushvalue(L, fn);
    lua_call(L, 0, 1);
    const bool ok = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return ok;
}

// --- Built-ins: each reads its arguments through a VerbArgs named after its usage ---

int Frames(lua_State*, Impl& self, const VerbArgs& a) {
    const std::int64_t n = a.Int64(0, 0, kMaxScriptFrames);
    for (std::int64_t i = 0; i < n; ++i) self.Step();
    return 0;
}

int Seconds(lua_State*, Impl& self, const VerbArgs& a) {
    const double s = a.Number(0, 0.0, kMaxScriptSeconds);
    const double until = self.clock.Now() + s - 1e-9;
    while (self.clock.Now() < until) self.Step();
    return 0;
}

int WaitUntil(lua_State* L, Impl& self, const VerbArgs& a) {
    if (lua_type(L, 1) != LUA_TFUNCTION) a.FailExpected(0, "a function");
    const double until = self.clock.Now() + a.OptNumber(1, 0.0, kMaxScriptSeconds).value_or(10.0);
    while (!CallPredicate(L, 1)) {
        if (self.clock.Now() >= until) {
            lua_pushboolean(L, 0);
            return 1;
        }
        self.Step();
    }
    lua_pushboolean(L, 1);
    return 1;
}

int Expect(lua_State* L, Impl&, const VerbArgs& a) {
    if (lua_gettop(L) < 1) a.FailExpected(0, "a value");
    if (lua_toboolean(L, 1)) return 0;
    const char* message = lua_isnoneornil(L, 2) ? "expectation not met" : luaL_tolstring(L, 2, nullptr);
    return luaL_error(L, "expect failed: %s", message);
}

nlohmann::json LogLines() {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : Log::Memory().Take()) {
        lines.push_back(fmt::format("[{}] {}", ToString(line.level), line.text));
    }
    return lines;
}

int State(lua_State* L, Impl& self, const VerbArgs&) {
    nlohmann::json state = self.registry.State();
    const Time& t = self.scene.time();
    state["frame"] = t.frameCount();
    state["time"] = t.realtimeSinceStartup();
    state["scaled_time"] = t.time();
    state["time_scale"] = t.timeScale();
    state["paused_app"] = self.scene.applicationPaused();
    state["loop"] = {{"longest_frame_ms", self.longestFrameMs}};
    self.longestFrameMs = 0.0;
    state["log"] = LogLines();
    PushJson(L, state);
    return 1;
}

Preferences& Prefs(Impl& self, const VerbArgs& a) {
    auto* prefs = self.scene.services().Get<Preferences>();
    if (!prefs) a.Fail("no preferences store in this scene");
    return *prefs;
}

int PrefsGet(lua_State* L, Impl& self, const VerbArgs& a) {
    const std::string key = a.String(0, Text::NoNul);
    Preferences& prefs = Prefs(self, a);
    if (!prefs.HasKey(key)) {
        lua_pushnil(L);
        return 1;
    }
    // A key holds one kind. An integer read gives back its fallback only for a string key, so two reads
    // with different fallbacks tell the kinds apart without guessing at string contents.
    const int asZero = prefs.GetInt(key, 0);
    if (asZero == prefs.GetInt(key, 1)) {
        lua_pushinteger(L, asZero);
    } else {
        const std::string text = prefs.GetString(key);
        lua_pushlstring(L, text.data(), text.size());
    }
    return 1;
}

int PrefsSet(lua_State*, Impl& self, const VerbArgs& a) {
    const std::string key = a.String(0, Text::NoNul);
    const nlohmann::json& value = a.Value(1);
    Preferences& prefs = Prefs(self, a);
    if (value.is_string()) {
        prefs.SetString(key, a.String(1));  // NUL bytes and all: the stores keep a value's length
    } else if (value.is_number()) {
        prefs.SetInt(key, a.Int(1));
    } else {
        a.FailExpected(1, "a string or an integer");
    }
    return 0;
}

int PrefsDelete(lua_State*, Impl& self, const VerbArgs& a) {
    const std::string key = a.String(0, Text::NoNul);
    Prefs(self, a).DeleteKey(key);
    return 0;
}

int AppPause(lua_State*, Impl& self, const VerbArgs& a) {
    self.scene.SetApplicationPaused(a.Bool(0));
    return 0;
}

int LogText(lua_State* L, Impl&, const VerbArgs& a) {
    if (lua_type(L, 1) == LUA_TNUMBER) {
        Log::Info("script: {}", lua_tostring(L, 1));
    } else {
        Log::Info("script: {}", a.String(0));
    }
    return 0;
}

struct Builtin {
    const char* usage;  // starts with the global's name
    int (*run)(lua_State* L, Impl& self, const VerbArgs& args);
};

constexpr Builtin kBuiltins[] = {
    {"frames(n)", &Frames},
    {"seconds(s)", &Seconds},
    {"wait_until(fn[, timeout_s])", &WaitUntil},
    {"expect(cond[, message])", &Expect},
    {"state()", &State},
    {"prefs_get(key)", &PrefsGet},
    {"prefs_set(key, value)", &PrefsSet},
    {"prefs_delete(key)", &PrefsDelete},
    {"app_pause(paused)", &AppPause},
    {"log(text)", &LogText},
};

std::string_view NameOf(std::string_view usage) {
    return usage.substr(0, usage.find('('));
}

nlohmann::json ArgumentsOf(lua_State* L) {
    nlohmann::json args = nlohmann::json::array();
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) args.push_back(ToJson(L, i));
    return args;
}

// Every built-in goes through here: it stops a run that is over before and after the call.
int CallBuiltin(lua_State* L) {
    Impl& self = Impl::From(L);
    self.CheckStop(L);
    const Builtin& builtin = kBuiltins[lua_tointeger(L, lua_upvalueindex(2))];
    const nlohmann::json values = ArgumentsOf(L);
    const VerbArgs args(NameOf(builtin.usage), builtin.usage, values);
    const int results = Guarded(L, self, &args, [&] { return builtin.run(L, self, args); });
    self.CheckStop(L);
    return results;
}

int CallVerb(lua_State* L) {
    Impl& self = Impl::From(L);
    self.CheckStop(L);
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    const nlohmann::json args = ArgumentsOf(L);
    // The registry's message already names the verb and the argument.
    const nlohmann::json result = Guarded(L, self, nullptr, [&] { return self.registry.Call(name, args); });
    self.CheckStop(L);
    PushJson(L, result);
    return 1;
}

// Raises the run's stop when it is over; the guards below call it after every caught error.
int CheckStopFn(lua_State* L) {
    Impl::From(L).CheckStop(L);
    return 0;
}

// Error catchers pass the end of the run on: quit() or the frame limit inside pcall still ends the
// script. A Lua wrapper keeps yields across pcall working.
constexpr const char* kGuards = R"(
local check = ...
local raw_pcall, raw_xpcall, raw_resume, raw_close = pcall, xpcall, coroutine.resume, coroutine.close
local function pass(...) check() return ... end
pcall = function(...) return pass(raw_pcall(...)) end
xpcall = function(...) return pass(raw_xpcall(...)) end
coroutine.resume = function(...) return pass(raw_resume(...)) end
coroutine.close = function(...) return pass(raw_close(...)) end
)";

int Traceback(lua_State* L) {
    if (lua_touserdata(L, 1) == &g_quitSentinel) return 1;  // not an error: passed through as it is
    const char* message = lua_tostring(L, 1);
    luaL_traceback(L, L, message ? message : "(error object is not a string)", 1);
    return 1;
}

void InstallGuards(lua_State* L, Impl& self) {
    if (luaL_loadbuffer(L, kGuards, std::char_traits<char>::length(kGuards), kGuardsChunk) != LUA_OK)
        std::abort();  // our own fixed text
    lua_pushlightuserdata(L, &self);
    lua_pushcclosure(L, &CheckStopFn, 1);
    lua_call(L, 1, 0);
}

}  // namespace

ScriptRunner::ScriptRunner(Scene& scene, VirtualClock& clock, AutomationRegistry& registry,
                           ScriptOptions options)
    : impl_(new Impl(scene, clock, registry, std::move(options))) {
    lua_State* L = luaL_newstate();
    impl_->L = L;
    luaL_openlibs(L);
    for (const auto& name : registry.VerbNames()) {
        lua_pushlightuserdata(L, impl_);
        lua_pushstring(L, name.c_str());
        lua_pushcclosure(L, &CallVerb, 2);
        lua_setglobal(L, name.c_str());
    }
    // Built-ins last, so a registered verb cannot shadow them.
    for (std::size_t i = 0; i < std::size(kBuiltins); ++i) {
        lua_pushlightuserdata(L, impl_);
        lua_pushinteger(L, static_cast<lua_Integer>(i));
        lua_pushcclosure(L, &CallBuiltin, 2);
        lua_setglobal(L, std::string(NameOf(kBuiltins[i].usage)).c_str());
    }
    InstallGuards(L, *impl_);
    registry.SetFrameDriver([impl = impl_] { impl->Step(); });
    Log::Memory().Take();  // state().log starts with what the script causes
}

ScriptRunner::~ScriptRunner() {
    impl_->registry.SetFrameDriver(impl_->previousDriver);
    lua_close(impl_->L);
    delete impl_;
}

namespace {

ScriptResult Run(lua_State* L, Impl& self, int loadStatus) {
    if (loadStatus != LUA_OK) {
        ScriptResult r{1, lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot load the script"};
        lua_pop(L, 1);
        return r;
    }
    lua_pushcfunction(L, &Traceback);
    lua_insert(L, -2);
    const int status = lua_pcall(L, 0, 0, -2);
    ScriptResult result;
    const char* error = status != LUA_OK ? lua_tostring(L, -1) : nullptr;
    if (self.stop) {
        // The run was over, whatever the script did with the error on its way out.
        result = *self.stop;
        // A failure's message as raised carries the traceback too.
        if (result.exitCode != 0 && error && std::string_view(error).starts_with(result.message))
            result.message = error;
    } else if (status != LUA_OK) {
        result.exitCode = 1;
        result.message = error ? error : "script failed";
    }
    lua_settop(L, 0);
    return result;
}

}  // namespace

ScriptResult ScriptRunner::RunFile(const std::filesystem::path& file) {
    return Run(impl_->L, *impl_, luaL_loadfile(impl_->L, file.string().c_str()));
}

ScriptResult ScriptRunner::RunString(const std::string& code, const std::string& chunkName) {
    const std::string name = "=" + chunkName;
    return Run(impl_->L, *impl_, luaL_loadbuffer(impl_->L, code.data(), code.size(), name.c_str()));
}

}  // namespace engine
