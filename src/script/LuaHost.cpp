#include "script/LuaHost.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <exception>

#include "platform/DataFiles.h"
#include "platform/Text.h"
#include "script/LuaApi.h"
#include "script/LuaBindings.h"
#include "script/LuaErrorMessage.h"
#include "script/LuaFiles.h"
#include "script/LuaHostFunctions.h"

namespace {

// Its address keys the host pointer in each state's registry.
const char kHostKey = 0;

constexpr std::array<const char*, 6> kPrelude = {
    "function Tick(FrameTime) end;",
    "function Int(value) return math.floor(value); end;",
    "function Inc(value,amount) value=value+(amount or 1); return value; end;",
    "function Dec(value,amount) value=value-(amount or 1); return value; end;",
    "function sign(value) if value < 0 then return -1; else return 1; end; end;",
    "True = true;False = false;",
};

// A script asking for absurd amounts of memory gets a Lua "not enough memory" error
// instead of taking the process down. The test does not add: a size near SIZE_MAX (a
// crafted length) must not wrap below the limit.
void* Allocate(void* data, void* block, size_t oldSize, size_t newSize) {
  TLUA::Heap& heap = *static_cast<TLUA::Heap*>(data);
  if (newSize == 0) {
    std::free(block);
    heap.used -= oldSize;
    return nullptr;
  }
  if (newSize > oldSize && (newSize > heap.limit || heap.used - oldSize > heap.limit - newSize)) {
    heap.refused = true;
    return nullptr;
  }
  void* moved = std::realloc(block, newSize);
  if (moved)
    heap.used = heap.used - oldSize + newSize;
  else
    heap.refused = true;
  return moved;
}

int Panic(lua_State* state) {
  ReportError(state, "LUAPanic", ArgString(state, -1));
  return 0;
}

// Lua 5.1 opens libraries by calling them.
int OpenLibraries(lua_State* state) {
  for (lua_CFunction open : {luaopen_base, luaopen_string, luaopen_table, luaopen_math}) {
    lua_pushcfunction(state, open);
    lua_pushstring(state, "");
    lua_call(state, 1, 0);
  }
  return 0;
}

// The error value as text. Numbers are formatted here: converting them inside Lua
// allocates, and the error may be that memory ran out.
std::string ErrorText(lua_State* state) {
  if (lua_type(state, -1) == LUA_TNUMBER) return fmt::format("{:.14g}", lua_tonumber(state, -1));
  return ArgString(state, -1);
}

struct TickCall {
  const char* name;
  double seconds;
};

// Runs protected: looking the name up and calling it may raise Lua errors.
int CallTick(lua_State* state) {
  const auto* call = static_cast<const TickCall*>(lua_touserdata(state, 1));
  lua_getfield(state, LUA_GLOBALSINDEX, call->name);
  lua_pushnumber(state, call->seconds);
  lua_call(state, 1, 0);
  return 0;
}

// Run protected: a finaliser a script set with newproxy may raise an error.
int CollectGarbage(lua_State* state) {
  lua_gc(state, LUA_GCCOLLECT, 0);
  return 0;
}

// How often the instruction hook looks at the budget, in instructions: rare enough to
// cost nothing measurable, often enough to stop within a few microseconds.
constexpr int kHookInterval = 10000;
constexpr auto kPollInterval = std::chrono::milliseconds(50);

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

}  // namespace

// Nested runs (a callback a host function triggers, "runstring") share the budget of
// the outermost one.
class TLUA::RunScope {
 public:
  explicit RunScope(TLUA& lua) : lua_(lua) {
    if (lua_.runDepth_++ > 0) return;
    lua_.instructionsLeft_ = lua_.runBudget;
    lua_.stopRequested_ = false;
    lua_.nextPoll_ = std::chrono::steady_clock::now() + kPollInterval;
    lua_sethook(lua_.state_, CountHook, LUA_MASKCOUNT, kHookInterval);
  }
  ~RunScope() {
    if (--lua_.runDepth_ == 0 && lua_.state_) lua_sethook(lua_.state_, nullptr, 0, 0);
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  TLUA& lua_;
};

// Raising the error unwinds by longjmp, so nothing with a destructor lives here. Once
// a run is stopped every further instruction fails, so a pcall inside the script
// cannot catch the error and carry on.
void TLUA::CountHook(lua_State* state, lua_Debug*) {
  TLUA* lua = HostOf(state);
  if (!lua) return;
  lua->instructionsLeft_ -= kHookInterval;
  if (lua->whileRunning && std::chrono::steady_clock::now() >= lua->nextPoll_) {
    lua->nextPoll_ = std::chrono::steady_clock::now() + kPollInterval;
    lua->whileRunning();
  }
  if (!lua->stopRequested_ && lua->instructionsLeft_ > 0) return;
  lua_sethook(state, CountHook, LUA_MASKCOUNT, 1);
  luaL_where(state, 0);  // the line that was running, not its caller's
  if (lua->stopRequested_) {
    lua_pushliteral(state, "stopped on request");
  } else {
    lua_pushfstring(state, "ran past its budget of %d million Lua instructions and was stopped",
                    int(lua->runBudget / 1'000'000));
  }
  lua_concat(state, 2);
  lua_error(state);
}

TLUA::TLUA(const TDataFiles& files) : files_(files) {}

TLUA::~TLUA() { Close(); }

void TLUA::ReportError(std::string_view source, std::string_view message) const {
  if (reportHook) reportHook(source, message);
}

void TLUA::Start() {
  if (IsOpen()) Close();
  tickCallbacks.clear();
  tickNames_.clear();
  tickLimitReported_ = false;
  heap_ = Heap{};
  state_ = lua_newstate(Allocate, &heap_);
  if (!state_) {
    ReportError("LUAPanic", "not enough memory");
    return;
  }
  lua_atpanic(state_, Panic);
  lua_pushlightuserdata(state_, const_cast<char*>(&kHostKey));
  lua_pushlightuserdata(state_, this);
  lua_rawset(state_, LUA_REGISTRYINDEX);

  int top = lua_gettop(state_);
  if (int status = lua_cpcall(state_, OpenLibraries, nullptr)) Report(status, "opening the Lua libraries", top);
  ReplaceFileFunctions(state_);
  DoString(bindings.constants);
  for (const TLUA_Function& f : RegistrationList(HostFunctions(), bindings.functions))
    Register(f.first.c_str(), f.second);
  if (extraRegistration) extraRegistration(*this);
  for (const char* line : kPrelude) DoString(line);
}

void TLUA::Close() {
  if (!state_) return;
  lua_close(state_);
  state_ = nullptr;
}

void TLUA::DoString(std::string_view text, std::string_view task) { DoString(text, task, nullptr); }

void TLUA::DoString(std::string_view text, std::string_view task, lua_CFunction results) {
  if (!state_ || IsBlank(text)) return;
  if (task.empty()) task = text;
  int top = lua_gettop(state_);
  Report(LoadChunk(text), task, top, results);
}

// Lua 5.1 collects only when its threshold is reached, and after a big heap that lies
// past the limit: dropped garbage would fail every later chunk. A refused load is tried
// again after a full collection, with a little headroom.
int TLUA::LoadChunk(std::string_view text) {
  int top = lua_gettop(state_);
  int status = LoadSourceChunk(state_, text.data(), text.size(), "DoString");
  if (status != LUA_ERRMEM) return status;
  lua_settop(state_, top);
  heap_.limit = kMemoryLimit + kLoadHeadroom;
  lua_cpcall(state_, CollectGarbage, nullptr);
  lua_settop(state_, top);
  status = LoadSourceChunk(state_, text.data(), text.size(), "DoString");
  heap_.limit = kMemoryLimit;
  return status;
}

// The protected call needs a little memory itself, which a full heap has not got.
void TLUA::CollectAfterRefusal() {
  if (!state_ || !heap_.refused) return;
  heap_.refused = false;
  const int top = lua_gettop(state_);
  heap_.limit = kMemoryLimit + kLoadHeadroom;
  lua_cpcall(state_, CollectGarbage, nullptr);
  heap_.limit = kMemoryLimit;
  lua_settop(state_, top);
}

void TLUA::RunFile(std::string_view name) {
  if (!state_) return;
  std::string path = files_.Path("lua\\" + std::string(name)).string();
  int top = lua_gettop(state_);
  Report(LoadScriptFile(state_, path), path, top);
}

void TLUA::Register(const char* name, lua_CFunction function) {
  if (state_) RegisterFunction(state_, name, function);
}

void TLUA::RunTickCallbacks(double seconds) {
  // A tick function may register further ones; those run from the next frame.
  const std::vector<std::string> names = tickCallbacks;
  for (const std::string& name : names) {
    if (!state_) return;
    int top = lua_gettop(state_);
    TickCall call{name.c_str(), seconds};
    int status = 0;
    {
      RunScope run(*this);
      status = lua_cpcall(state_, CallTick, &call);
    }
    if (status != 0) {
      ReportFailure(0, "tick function " + name, top);
    } else {
      lua_settop(state_, top);
      CollectAfterRefusal();
    }
  }
}

bool TLUA::AddTickCallback(const std::string& name, std::string& reason) {
  if (name.find('\0') != std::string::npos) {
    reason = "a function name may not hold a NUL byte";
    return false;
  }
  if (tickNames_.count(name)) return true;
  if (tickCallbacks.size() >= kMaxTickCallbacks) {
    if (tickLimitReported_) return true;
    tickLimitReported_ = true;
    reason = "more than " + std::to_string(kMaxTickCallbacks) + " tick functions";
    return false;
  }
  tickNames_.insert(name);
  tickCallbacks.push_back(name);
  return true;
}

TLUA* TLUA::HostOf(lua_State* state) {
  lua_pushlightuserdata(state, const_cast<char*>(&kHostKey));
  lua_rawget(state, LUA_REGISTRYINDEX);
  auto* host = static_cast<TLUA*>(lua_touserdata(state, -1));
  lua_pop(state, 1);
  return host;
}

void TLUA::Report(int loadStatus, std::string_view task, int top, lua_CFunction results) {
  if (loadStatus == 0) {
    RunScope run(*this);
    int status = lua_pcall(state_, 0, LUA_MULTRET, 0);
    if (status == 0 && results) {
      lua_pushcfunction(state_, results);
      lua_insert(state_, top + 1);
      status = lua_pcall(state_, lua_gettop(state_) - top - 1, 0, 0);
    }
    if (status == 0) {
      lua_settop(state_, top);
      CollectAfterRefusal();
      return;
    }
  }
  ReportFailure(loadStatus, task, top);
}

// The error value is on top of the stack.
void TLUA::ReportFailure(int loadStatus, std::string_view task, int top) {
  std::string message = LuaErrorMessage(loadStatus, ErrorText(state_), task);
  lua_settop(state_, top);
  CollectAfterRefusal();
  Deliver(message);
}

// An error raised while the handler is showing another one goes to the report hook:
// handing it back to the handler could recurse without end.
void TLUA::Deliver(const std::string& message) {
  if (!errorHandler || delivering_) {
    ReportError("CFE", message);
    return;
  }
  ErrorHandlerProc handler = errorHandler;
  delivering_ = true;
  try {
    handler(message);
  } catch (const std::exception&) {
    ReportError("CFE", message);
  }
  delivering_ = false;
}

std::string TLUA::QuoteString(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    switch (c) {
      case '\\':
        quoted += '/';
        break;
      case '\'':
        quoted += "\\'";
        break;
      // A raw line break would end the literal with a syntax error.
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + "'";
}

std::string TLUA::QuoteWideString(std::u16string_view text) { return QuoteString(ToUtf8(text)); }
