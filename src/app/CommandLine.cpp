/*
 * Turns a typed console line into a Lua chunk, and prints whatever values running a chunk leaves.
 */
#include "app/CommandLine.h"

std::string CommandChunk(lua_State* state, std::string_view line) {
  std::string chunk(line);
  if (!chunk.empty() && chunk[0] == '=') chunk = "return " + chunk.substr(1);
  std::string expression = "return " + chunk;
  // Loading pushes the function or the error, one value either way.
  if (luaL_loadbuffer(state, expression.data(), expression.size(), "DoString") == 0) chunk = std::move(expression);
  // The loaded function is discarded; only the chosen text is returned.
  lua_pop(state, 1);
  return chunk;
}

int PrintResults(lua_State* state) {
  const int count = lua_gettop(state);
  if (count == 0) return 0;
  lua_getglobal(state, "print");
  // Moving print below the results makes them its arguments, in order.
  lua_insert(state, 1);
  lua_call(state, count, 0);
  return 0;
}
