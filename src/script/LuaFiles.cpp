#include "script/LuaFiles.h"

#include <cstdio>
#include <string>

#include "platform/DataFiles.h"
#include "script/LuaApi.h"

namespace fs = std::filesystem;

namespace {

// Lua errors unwind by longjmp: nothing with a destructor may be alive when one is raised.
int LoadFile(lua_State* state) {
  const char* name = luaL_checkstring(state, 1);
  if (LoadScriptFile(state, name) == 0) return 1;
  lua_pushnil(state);
  lua_insert(state, -2);
  return 2;
}

int DoFile(lua_State* state) {
  const char* name = luaL_checkstring(state, 1);
  int top = lua_gettop(state);
  if (LoadScriptFile(state, name) != 0) return lua_error(state);
  lua_call(state, 0, LUA_MULTRET);
  return lua_gettop(state) - top;
}

int LoadString(lua_State* state) {
  size_t size = 0;
  const char* text = luaL_checklstring(state, 1, &size);
  const char* chunkName = luaL_optstring(state, 2, text);
  if (LoadSourceChunk(state, text, size, chunkName) == 0) return 1;
  lua_pushnil(state);
  lua_insert(state, -2);
  return 2;
}

struct PieceReader {
  bool first = true;
};

// As the base library's reader: the function at index 1 gives the pieces; the first
// piece that is not empty decides whether the chunk is binary.
const char* ReadPiece(lua_State* state, void* data, size_t* size) {
  auto* reader = static_cast<PieceReader*>(data);
  lua_pushvalue(state, 1);
  lua_call(state, 0, 1);
  if (lua_isnil(state, -1)) {
    *size = 0;
    return nullptr;
  }
  if (!lua_isstring(state, -1)) luaL_error(state, "reader function must return a string");
  lua_replace(state, 3);
  const char* piece = lua_tolstring(state, 3, size);
  if (reader->first && *size > 0) {
    reader->first = false;
    if (piece[0] == LUA_SIGNATURE[0]) luaL_error(state, "%s", kBinaryChunkRefused);
  }
  return piece;
}

int Load(lua_State* state) {
  luaL_checktype(state, 1, LUA_TFUNCTION);
  const char* chunkName = luaL_optstring(state, 2, "=(load)");
  lua_settop(state, 3);
  PieceReader reader;
  if (lua_load(state, ReadPiece, &reader, chunkName) == 0) return 1;
  lua_pushnil(state);
  lua_insert(state, -2);
  return 2;
}

int RaiseBinaryRefusal(lua_State* state) {
  lua_pushstring(state, kBinaryChunkRefused);
  return lua_error(state);
}

}  // namespace

int LoadSourceChunk(lua_State* state, const char* text, size_t size, const char* chunkName) {
  // Pushed protected: the host calls this outside any pcall, where a failed push would panic.
  if (size > 0 && text[0] == LUA_SIGNATURE[0]) {
    lua_cpcall(state, RaiseBinaryRefusal, nullptr);
    return LUA_ERRSYNTAX;
  }
  return luaL_loadbuffer(state, text, size, chunkName);
}

int LoadScriptFile(lua_State* state, const fs::path& path) {
  char failure[1024] = {};
  int status = 0;
  {
    std::string bytes;
    std::string reason;
    if (ReadRegularFile(path, bytes, kMaxScriptFile, reason) == TFileRead::Read) {
      // As luaL_loadfile does: a first line starting with "#" is skipped, its line break kept.
      if (!bytes.empty() && bytes[0] == '#') bytes.erase(0, std::min(bytes.find('\n'), bytes.size()));
      std::string chunkName = "@" + path.string();
      status = LoadSourceChunk(state, bytes.data(), bytes.size(), chunkName.c_str());
    } else {
      std::snprintf(failure, sizeof failure, "cannot open %s: %s", path.c_str(), reason.c_str());
      status = LUA_ERRFILE;
    }
  }
  if (failure[0]) lua_pushstring(state, failure);
  return status;
}

void ReplaceFileFunctions(lua_State* state) {
  RegisterFunction(state, "loadfile", LoadFile);
  RegisterFunction(state, "dofile", DoFile);
  RegisterFunction(state, "loadstring", LoadString);
  RegisterFunction(state, "load", Load);
}
