// What a script hands a verb: the values a Lua chunk returns, read into JSON as the script runner reads
// a call's arguments, then every argument read by every kind of reader. A value no reader takes is an
// AutomationError naming the argument; a value a reader takes is in its range.
#include "engine/automation/AutomationError.h"
#include "engine/automation/LuaJson.h"
#include "engine/automation/VerbArgs.h"
#include "fuzz/FuzzCheck.h"

#include <lua.hpp>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The chunk runs in a state with no libraries, a memory cap and an instruction budget, so only the
// values it builds matter, not what it could do.
constexpr std::size_t kMemoryCap = 64u << 20;
constexpr int kHookEvery = 1000;
constexpr int kBudgetHooks = 500;

struct Sandbox {
    std::size_t used = 0;
    int hooks = 0;
};

void* Allocate(void* user, void* block, std::size_t oldSize, std::size_t newSize) {
    auto& sandbox = *static_cast<Sandbox*>(user);
    if (!block) oldSize = 0;
    if (newSize == 0) {
        std::free(block);
        sandbox.used -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && sandbox.used + (newSize - oldSize) > kMemoryCap) return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown) sandbox.used = sandbox.used - oldSize + newSize;
    return grown;
}

void CountInstructions(lua_State* L, lua_Debug*) {
    Sandbox* sandbox = nullptr;
    lua_getallocf(L, reinterpret_cast<void**>(&sandbox));
    if (++sandbox->hooks > kBudgetHooks) luaL_error(L, "out of budget");
}

nlohmann::json* gArguments = nullptr;

// The runner's reading of a call's arguments, inside a protected call as the runner's verbs are.
int ReadArguments(lua_State* L) {
    nlohmann::json args = nlohmann::json::array();
    for (int i = 1, n = lua_gettop(L); i <= n; ++i) args.push_back(engine::ToJson(L, i));
    *gArguments = std::move(args);
    return 0;
}

std::optional<nlohmann::json> ArgumentsFrom(std::string_view chunk) {
    Sandbox sandbox;
    lua_State* L = lua_newstate(&Allocate, &sandbox);
    if (!L) return std::nullopt;
    lua_sethook(L, &CountInstructions, LUA_MASKCOUNT, kHookEvery);
    std::optional<nlohmann::json> result;
    nlohmann::json args;
    gArguments = &args;
    lua_pushcfunction(L, &ReadArguments);
    if (luaL_loadbufferx(L, chunk.data(), chunk.size(), "=fuzz", "t") == LUA_OK &&
        lua_pcall(L, 0, LUA_MULTRET, 0) == LUA_OK && lua_pcall(L, lua_gettop(L) - 1, 0, 0) == LUA_OK) {
        result = std::move(args);
    }
    gArguments = nullptr;
    lua_close(L);
    return result;
}

template <class Read>
void Try(Read&& read) {
    try {
        read();
    } catch (const engine::AutomationError& error) {
        CD_FUZZ_CHECK(std::string_view(error.what()).starts_with("probe("));
    }
}

void ReadEvery(const engine::VerbArgs& a, std::size_t i) {
    Try([&] { (void)a.Bool(i); });
    Try([&] {
        const int v = a.Int(i, -5, 5);
        CD_FUZZ_CHECK(v >= -5 && v <= 5);
    });
    Try([&] { (void)a.Int64(i); });
    Try([&] { CD_FUZZ_CHECK(std::isfinite(a.Number(i))); });
    Try([&] { CD_FUZZ_CHECK(std::isfinite(a.Float(i, 0.0f, 1.0f)) && a.Float(i, 0.0f, 1.0f) >= 0.0f); });
    Try([&] { (void)a.String(i); });
    Try([&] { CD_FUZZ_CHECK(a.String(i, engine::VerbArgs::Text::NoNul).find('\0') == std::string::npos); });
    Try([&] { CD_FUZZ_CHECK(!a.String(i, engine::VerbArgs::Text::NonEmpty).empty()); });
    Try([&] { (void)a.OptBool(i); });
    Try([&] { (void)a.OptInt(i); });
    Try([&] { (void)a.OptNumber(i, -1.0, 1.0); });
    Try([&] { (void)a.OptFloat(i); });
    Try([&] { (void)a.OptString(i); });
    Try([&] { (void)a.As<std::uint8_t>(i); });
    Try([&] { (void)a.As<std::uint64_t>(i); });
    Try([&] { (void)a.As<std::int16_t>(i); });
    Try([&] {
        (void)a.Enum(
            i, "a colour",
            [](std::string_view name) -> std::optional<int> {
                if (name == "red") return 0;
                return std::nullopt;
            },
            "red");
    });
    Try([&] { (void)a.Value(i); });
    (void)a.Has(i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto args = ArgumentsFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!args) return 0;
    const engine::VerbArgs a("probe", "probe(a, b, c[, d, e])", *args);
    for (std::size_t i = 0; i <= a.size(); ++i) {
        ReadEvery(a, i);
        (void)engine::VerbArgs::Describe(i < args->size() ? &(*args)[i] : nullptr);
    }
    if (a.size() > 1) {
        const engine::VerbArgs tail = a.Tail(1, "tail(x[, y])");
        for (std::size_t i = 0; i <= tail.size(); ++i) ReadEvery(tail, i);
    }
    return 0;
}
