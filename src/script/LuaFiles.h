#pragma once
#include <cstddef>
#include <filesystem>
#include <lua.hpp>

// Scripts are text of a few KiB; this only stops hostile files.
constexpr size_t kMaxScriptFile = size_t(16) << 20;

// luaL_loadfile through the data-file reader: only a regular file of at most
// kMaxScriptFile bytes is read, so a FIFO or a device neither blocks nor exhausts the
// host. Pushes the chunk, or the message ("cannot open PATH: REASON" with LUA_ERRFILE,
// or the syntax error) and returns the status.
int LoadScriptFile(lua_State* state, const std::filesystem::path& path);
// luaL_loadbuffer for source text only. Lua 5.1's undump trusts the bytes it reads, so
// a precompiled chunk is refused with LUA_ERRSYNTAX and kBinaryChunkRefused.
int LoadSourceChunk(lua_State* state, const char* text, size_t size, const char* chunkName);
inline constexpr const char* kBinaryChunkRefused = "binary chunks are not accepted";
// Replaces the base library's dofile and loadfile by ones that load through
// LoadScriptFile (both need a file name: the originals read standard input without one),
// and loadstring and load by ones that refuse binary chunks as LoadSourceChunk does.
void ReplaceFileFunctions(lua_State* state);
