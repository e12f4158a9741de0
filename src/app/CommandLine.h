#pragma once
#include <lua.hpp>
#include <string>
#include <string_view>

// The Lua chunk the console's command line runs for a typed line. As in Lua's own
// interactive interpreter, "=x" stands for "return x", and a line that reads as a list
// of expressions returns its values, so that they can be printed.
std::string CommandChunk(lua_State* state, std::string_view line);

// Lua function: passes its arguments, if there are any, to the global "print".
int PrintResults(lua_State* state);
