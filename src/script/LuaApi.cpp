/*
 * Helpers for native functions: argument readers, stack popping, global registration, complaint
 * routing to the state's host, and an exception guard.
 */
#include "script/LuaApi.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include "script/LuaHost.h"

std::string ArgString(lua_State* state, int index) {
  size_t length = 0;
  const char* text = lua_tolstring(state, index, &length);
  return text ? std::string(text, length) : std::string();
}

int32_t ArgInt(lua_State* state, int index) {
  // Truncation comes before the checks: 2.9 gives 2, -2.9 gives -2, 1e10 clamps to INT32_MAX, NaN
  // gives 0.
  double value = std::trunc(lua_tonumber(state, index));
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

// Keeps all but the top n values: with 5 values and n=2, the top becomes 3.
void Pop(lua_State* state, int n) { lua_settop(state, -n - 1); }

void RegisterFunction(lua_State* state, const char* name, lua_CFunction function) {
  lua_pushstring(state, name);
  lua_pushcclosure(state, function, 0);
  lua_settable(state, LUA_GLOBALSINDEX);
}

void ReportError(lua_State* state, std::string_view source, std::string_view message) {
  if (const TLUA* host = TLUA::HostOf(state)) host->ReportError(source, message);
}

int CallGuarded(lua_State* state, lua_CFunction function) {
  char message[512];
  // The text is copied into a local buffer so the exception object is destroyed before lua_error
  // longjmps; longer messages are cut to 511 bytes.
  try {
    return function(state);
  } catch (const std::exception& e) {
    std::snprintf(message, sizeof message, "%s", e.what());
  } catch (...) {
    std::snprintf(message, sizeof message, "unknown failure in a native function");
  }
  lua_pushstring(state, message);
  return lua_error(state);
}
