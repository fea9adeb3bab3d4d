/*
 * Converts in both directions by recursion, one call per nested value, using the Lua stack as
 * working space. Push leaves exactly one new value on the stack, which its caller stores into the
 * table beneath it; Read leaves the stack as it found it. Both raise a Lua error past the depth
 * limit, so they must run where such an error is caught. Read also draws on a value budget shared
 * by the whole argument.
 */
#include "engine/automation/LuaJson.h"

#include <lua.hpp>

#include <cmath>

namespace engine {

namespace {

// Deep enough for any state or argument a script needs; a cyclic table stops here instead of
// overflowing the stack.
constexpr int kMaxDepth = 32;
// Values one argument may hold. A table reached twice is read twice, so a table that holds another
// twice, nested 32 deep, would otherwise be read as four billion values.
constexpr int kMaxValues = 1 << 20;

void Push(lua_State* L, const nlohmann::json& value, int depth);
nlohmann::json Read(lua_State* L, int index, int depth, int& valuesLeft);

}  // namespace

void PushJson(lua_State* L, const nlohmann::json& value) {
    Push(L, value, 0);
}
nlohmann::json ToJson(lua_State* L, int index) {
    // One counter goes by reference through the whole recursion, so the limit covers the argument
    // in total and not each table.
    int valuesLeft = kMaxValues;
    return Read(L, index, 0, valuesLeft);
}

namespace {

void Push(lua_State* L, const nlohmann::json& value, int depth) {
    // The outermost value has depth 0, so depth 32 still converts and depth 33 raises the error.
    if (depth > kMaxDepth) luaL_error(L, "a value nests deeper than %d levels", kMaxDepth);
    luaL_checkstack(L, 4, "while converting a value for the script");
    switch (value.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            lua_pushnil(L);
            break;
        case nlohmann::json::value_t::boolean:
            lua_pushboolean(L, value.get<bool>() ? 1 : 0);
            break;
        case nlohmann::json::value_t::number_integer:
            lua_pushinteger(L, value.get<lua_Integer>());
            break;
        case nlohmann::json::value_t::number_unsigned:
            lua_pushinteger(L, static_cast<lua_Integer>(value.get<std::uint64_t>()));
            break;
        case nlohmann::json::value_t::number_float:
            lua_pushnumber(L, value.get<double>());
            break;
        case nlohmann::json::value_t::string: {
            const auto& s = value.get_ref<const std::string&>();
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        case nlohmann::json::value_t::binary:
            lua_pushnil(L);
            break;
        case nlohmann::json::value_t::array: {
            lua_createtable(L, static_cast<int>(value.size()), 0);
            lua_Integer i = 1;
            for (const auto& item : value) {
                Push(L, item, depth + 1);
                lua_rawseti(L, -2, i++);
            }
            break;
        }
        case nlohmann::json::value_t::object: {
            lua_createtable(L, 0, static_cast<int>(value.size()));
            for (const auto& [key, item] : value.items()) {
                Push(L, item, depth + 1);
                // Pops the item and leaves the table on top for the next key. A null item was
                // pushed as nil, so its key is simply absent from the table.
                lua_setfield(L, -2, key.c_str());
            }
            break;
        }
    }
}

// A table is an array when its keys are exactly the integers 1..n.
bool IsSequence(lua_State* L, int index, lua_Integer& length) {
    // For a table with gaps the raw length may be any border, so it is only a candidate that the
    // loop below has to confirm.
    length = static_cast<lua_Integer>(lua_rawlen(L, index));
    lua_Integer count = 0;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        lua_pop(L, 1);
        // The value is already popped, so -1 is the key, which lua_next needs left in place to
        // continue. The early returns pop it to keep the stack balanced.
        if (!lua_isinteger(L, -1)) {
            lua_pop(L, 1);
            return false;
        }
        const lua_Integer k = lua_tointeger(L, -1);
        if (k < 1 || k > length) {
            lua_pop(L, 1);
            return false;
        }
        ++count;
    }
    // Keys are distinct and all lie in 1..length, so equal counts mean none is missing. With keys
    // 1 and 3, a length of 3 fails here (count 2), and a length of 1 fails above on key 3.
    return count == length;
}

nlohmann::json Read(lua_State* L, int index, int depth, int& valuesLeft) {
    if (depth > kMaxDepth)
        luaL_error(L, "an argument nests deeper than %d levels (a table that holds itself?)", kMaxDepth);
    // Tables count as well as the values inside them.
    if (valuesLeft-- == 0)
        luaL_error(L, "an argument holds more than %d values (a table that holds another many times?)", kMaxValues);
    luaL_checkstack(L, 4, "while reading an argument of the script");
    // The pushes below would shift what a relative index such as -1 refers to.
    index = lua_absindex(L, index);
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER:
            // Keeps Lua's integer subtype: 3 becomes a JSON integer, 3.0 a float.
            if (lua_isinteger(L, index)) return static_cast<std::int64_t>(lua_tointeger(L, index));
            return lua_tonumber(L, index);
        case LUA_TSTRING: {
            std::size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            return std::string(s, len);
        }
        case LUA_TTABLE: {
            lua_Integer length = 0;
            // An empty table also passes as a sequence of length 0; the second test sends it on to
            // become an empty object.
            if (IsSequence(L, index, length) && length > 0) {
                nlohmann::json array = nlohmann::json::array();
                for (lua_Integer i = 1; i <= length; ++i) {
                    lua_rawgeti(L, index, i);
                    array.push_back(Read(L, -1, depth + 1, valuesLeft));
                    lua_pop(L, 1);
                }
                return array;
            }
            nlohmann::json object = nlohmann::json::object();
            lua_pushnil(L);
            while (lua_next(L, index) != 0) {
                lua_pushvalue(L, -2);  // copy the key: lua_tostring would change a numeric key in place
                const char* key = lua_tostring(L, -1);
                // The key copy is on top, so the value is at -2. A numeric key becomes text (5
                // gives "5"); a key that is neither string nor number gives null here and its
                // entry is left out.
                if (key) object[key] = Read(L, -2, depth + 1, valuesLeft);
                // Drops the copy and the value but keeps the original key, from which lua_next
                // finds the next entry.
                lua_pop(L, 2);
            }
            return object;
        }
        default:
            return nullptr;
    }
}

}  // namespace

}  // namespace engine
