#include "engine/automation/ScriptRunner.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/LuaJson.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"

#include <lua.hpp>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine {

struct ScriptRunner::Impl {
    Scene& scene;
    VirtualClock& clock;
    AutomationRegistry& registry;
    lua_State* L = nullptr;
    bool quit = false;

    Impl(Scene& s, VirtualClock& c, AutomationRegistry& r) : scene(s), clock(c), registry(r) {}

    // Runs one frame; a failure inside the game becomes a script error at the calling line.
    void Frame(lua_State* state);

    static Impl& From(lua_State* L) { return *static_cast<Impl*>(lua_touserdata(L, lua_upvalueindex(1))); }
};

namespace {

using Impl = ScriptRunner::Impl;

// Raised as the error object once the game asked to quit: the script stops there and the run succeeds.
char g_quitSentinel = 0;

[[noreturn]] void StopForQuit(lua_State* L) {
    lua_pushlightuserdata(L, &g_quitSentinel);
    lua_error(L);
    std::abort();  // lua_error does not return
}

// Calls into the game from a built-in; a C++ exception becomes a Lua error with its message, since the
// C++ build of Lua would otherwise swallow it without a message or a line.
template <typename F>
auto Guarded(lua_State* L, const char* what, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const std::exception& e) {
        luaL_error(L, "%s: %s", what, e.what());
        std::abort();  // luaL_error does not return
    }
}

}  // namespace

void ScriptRunner::Impl::Frame(lua_State* state) {
    if (quit) StopForQuit(state);
    Guarded(state, "a frame failed", [this] { scene.RunFrame(); });
    if (scene.quitRequested()) quit = true;
}

namespace {

int Frames(lua_State* L) {
    Impl& self = Impl::From(L);
    const lua_Integer n = luaL_checkinteger(L, 1);
    if (n < 0) return luaL_error(L, "frames(n): n must not be negative, got %d", static_cast<int>(n));
    for (lua_Integer i = 0; i < n; ++i) self.Frame(L);
    return 0;
}

int Seconds(lua_State* L) {
    Impl& self = Impl::From(L);
    const double s = luaL_checknumber(L, 1);
    if (!(s >= 0.0) || !std::isfinite(s)) return luaL_error(L, "seconds(s): s must be a finite number >= 0");
    const double until = self.clock.Now() + s - 1e-9;
    while (self.clock.Now() < until) self.Frame(L);
    return 0;
}

bool CallPredicate(lua_State* L, int fn) {
    lua_pushvalue(L, fn);
    lua_call(L, 0, 1);
    const bool ok = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return ok;
}

int WaitUntilFn(lua_State* L) {
    Impl& self = Impl::From(L);
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const double timeout = luaL_optnumber(L, 2, 10.0);
    const double until = self.clock.Now() + timeout;
    while (!CallPredicate(L, 1)) {
        if (self.clock.Now() >= until) {
            lua_pushboolean(L, 0);
            return 1;
        }
        self.Frame(L);
    }
    lua_pushboolean(L, 1);
    return 1;
}

int Expect(lua_State* L) {
    luaL_checkany(L, 1);
    if (lua_toboolean(L, 1)) return 0;
    const char* message = luaL_optstring(L, 2, "expectation not met");
    return luaL_error(L, "expect failed: %s", message);
}

nlohmann::json LogLines() {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : Log::Memory().Take()) {
        lines.push_back(fmt::format("[{}] {}", ToString(line.level), line.text));
    }
    return lines;
}

int State(lua_State* L) {
    Impl& self = Impl::From(L);
    nlohmann::json state = Guarded(L, "state()", [&self] { return self.registry.State(); });
    const Time& t = self.scene.time();
    state["frame"] = t.frameCount();
    state["time"] = t.realtimeSinceStartup();
    state["scaled_time"] = t.time();
    state["time_scale"] = t.timeScale();
    state["paused_app"] = self.scene.applicationPaused();
    state["log"] = LogLines();
    PushJson(L, state);
    return 1;
}

Preferences& Prefs(lua_State* L, Impl& self) {
    auto* prefs = self.scene.services().Get<Preferences>();
    if (!prefs) luaL_error(L, "no preferences store in this scene");
    return *prefs;
}

int PrefsGet(lua_State* L) {
    Impl& self = Impl::From(L);
    const std::string key = luaL_checkstring(L, 1);
    Preferences& prefs = Prefs(L, self);
    if (!Guarded(L, "prefs_get", [&] { return prefs.HasKey(key); })) {
        lua_pushnil(L);
        return 1;
    }
    // A key holds one kind. An integer read gives back its fallback only for a string key, so two reads
    // with different fallbacks tell the kinds apart without guessing at string contents.
    const auto [asZero, asOne] = Guarded(L, "prefs_get", [&] {
        return std::pair{prefs.GetInt(key, 0), prefs.GetInt(key, 1)};
    });
    if (asZero == asOne) {
        lua_pushinteger(L, asZero);
    } else {
        const std::string text = Guarded(L, "prefs_get", [&] { return prefs.GetString(key); });
        lua_pushlstring(L, text.data(), text.size());
    }
    return 1;
}

int PrefsSet(lua_State* L) {
    Impl& self = Impl::From(L);
    const std::string key = luaL_checkstring(L, 1);
    Preferences& prefs = Prefs(L, self);
    if (lua_isinteger(L, 2)) {
        const lua_Integer v = lua_tointeger(L, 2);
        if (v < INT32_MIN || v > INT32_MAX)
            return luaL_error(L, "prefs_set: %s does not fit in 32 bits", key.c_str());
        Guarded(L, "prefs_set", [&] { prefs.SetInt(key, static_cast<int>(v)); });
    } else if (lua_type(L, 2) == LUA_TSTRING) {
        const std::string value = lua_tostring(L, 2);
        Guarded(L, "prefs_set", [&] { prefs.SetString(key, value); });
    } else {
        return luaL_error(L, "prefs_set(key, value): value must be a string or an integer");
    }
    return 0;
}

int PrefsDelete(lua_State* L) {
    Impl& self = Impl::From(L);
    const std::string key = luaL_checkstring(L, 1);
    Preferences& prefs = Prefs(L, self);
    Guarded(L, "prefs_delete", [&] { prefs.DeleteKey(key); });
    return 0;
}

int AppPause(lua_State* L) {
    Impl& self = Impl::From(L);
    luaL_checktype(L, 1, LUA_TBOOLEAN);
    const bool paused = lua_toboolean(L, 1) != 0;
    Guarded(L, "app_pause", [&] { self.scene.SetApplicationPaused(paused); });
    return 0;
}

int LogFn(lua_State* L) {
    Log::Info("script: {}", luaL_checkstring(L, 1));
    return 0;
}

int CallVerb(lua_State* L) {
    Impl& self = Impl::From(L);
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    nlohmann::json args = nlohmann::json::array();
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) args.push_back(ToJson(L, i));
    nlohmann::json result;
    try {
        result = self.registry.Call(name, args);
    } catch (const std::exception& e) {
        return luaL_error(L, "%s: %s", name, e.what());
    }
    if (self.scene.quitRequested()) {
        self.quit = true;
        StopForQuit(L);
    }
    PushJson(L, result);
    return 1;
}

int Traceback(lua_State* L) {
    if (lua_touserdata(L, 1) == &g_quitSentinel) return 1;  // not an error: passed through as it is
    const char* message = lua_tostring(L, 1);
    luaL_traceback(L, L, message ? message : "(error object is not a string)", 1);
    return 1;
}

void Bind(lua_State* L, Impl& self, const char* name, lua_CFunction fn) {
    lua_pushlightuserdata(L, &self);
    lua_pushcclosure(L, fn, 1);
    lua_setglobal(L, name);
}

}  // namespace

ScriptRunner::ScriptRunner(Scene& scene, VirtualClock& clock, AutomationRegistry& registry)
    : impl_(new Impl(scene, clock, registry)) {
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
    Bind(L, *impl_, "frames", &Frames);
    Bind(L, *impl_, "seconds", &Seconds);
    Bind(L, *impl_, "wait_until", &WaitUntilFn);
    Bind(L, *impl_, "expect", &Expect);
    Bind(L, *impl_, "state", &State);
    Bind(L, *impl_, "prefs_get", &PrefsGet);
    Bind(L, *impl_, "prefs_set", &PrefsSet);
    Bind(L, *impl_, "prefs_delete", &PrefsDelete);
    Bind(L, *impl_, "app_pause", &AppPause);
    Bind(L, *impl_, "log", &LogFn);
    Log::Memory().Take();  // state().log starts with what the script causes
}

ScriptRunner::~ScriptRunner() {
    lua_close(impl_->L);
    delete impl_;
}

namespace {

ScriptResult Run(lua_State* L, int loadStatus) {
    if (loadStatus != LUA_OK) {
        ScriptResult r{1, lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot load the script"};
        lua_pop(L, 1);
        return r;
    }
    lua_pushcfunction(L, &Traceback);
    lua_insert(L, -2);
    const int status = lua_pcall(L, 0, 0, -2);
    ScriptResult result;
    if (status != LUA_OK && lua_touserdata(L, -1) == &g_quitSentinel) {
        lua_pop(L, 1);  // the game asked to quit: the script ends there, successfully
    } else if (status != LUA_OK) {
        result.exitCode = 1;
        result.message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "script failed";
        lua_pop(L, 1);
    }
    lua_pop(L, 1);  // the traceback handler
    return result;
}

}  // namespace

ScriptResult ScriptRunner::RunFile(const std::filesystem::path& file) {
    return Run(impl_->L, luaL_loadfile(impl_->L, file.string().c_str()));
}

ScriptResult ScriptRunner::RunString(const std::string& code, const std::string& chunkName) {
    const std::string name = "=" + chunkName;
    return Run(impl_->L, luaL_loadbuffer(impl_->L, code.data(), code.size(), name.c_str()));
}

}  // namespace engine
