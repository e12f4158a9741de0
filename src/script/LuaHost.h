#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <lua.hpp>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "script/LuaApi.h"
#include "script/LuaBindings.h"

class TDataFiles;

// The program's embedded Lua interpreter: opens it with its libraries, the GUI's
// constants and functions and the prelude, and runs source text and script files.
// Every load or run failure becomes one "LUAError (" message for `errorHandler`, or
// a "CFE" report when there is none; nothing propagates to the caller.
class TLUA {
 public:
  using ErrorHandlerProc = std::function<void(const std::string& message)>;

  // A state may use this much memory; beyond it allocations fail as "not enough memory".
  static constexpr size_t kMemoryLimit = size_t(256) << 20;
  // What the host's own second try at loading a chunk may use beyond the limit, so that a
  // heap full of live data still runs "qgui_debug(0)".
  static constexpr size_t kLoadHeadroom = size_t(64) << 10;
  static constexpr size_t kMaxTickCallbacks = 1024;

  struct Heap {
    size_t used = 0;
    size_t limit = kMemoryLimit;
    // Set when an allocation was refused; the host then collects before going on.
    bool refused = false;
  };
  // Lua instructions one run (a chunk, a script file, a tick function, with everything
  // it calls) may take before it is stopped with an error: a quarter to a few seconds,
  // as the work between instructions goes; far beyond what an interface needs.
  static constexpr int64_t kRunBudget = 50'000'000;

  // Script files (RunFile, include) come from the `lua` folder of `files`, which must
  // outlive the host.
  explicit TLUA(const TDataFiles& files);
  ~TLUA();
  TLUA(const TLUA&) = delete;
  TLUA& operator=(const TLUA&) = delete;

  // Replaces any open interpreter with a fresh one.
  void Start();
  void Close();
  // Runs `text` as a chunk; `task` names it in error messages (empty: the text itself).
  // Blank text is ignored.
  void DoString(std::string_view text, std::string_view task = {});
  // As above, then calls `results` with the values the chunk returned as arguments,
  // within the chunk's budget; its errors are reported as the chunk's.
  void DoString(std::string_view text, std::string_view task, lua_CFunction results);
  // Runs a script of the `lua` folder; `name` carries its extension and may use "\".
  void RunFile(std::string_view name);
  void Register(const char* name, lua_CFunction function);
  // Calls each function of `tickCallbacks` with the last frame's duration in seconds;
  // a failing one is reported like any script error, named as the task.
  void RunTickCallbacks(double seconds);
  // Adds a function name to `tickCallbacks` unless it is there; false (with the reason) for
  // a name with a NUL byte, and for the first name past kMaxTickCallbacks since Start (later
  // ones are dropped without a reason, so a tick function adding names cannot flood the console).
  bool AddTickCallback(const std::string& name, std::string& reason);
  // Stops the run in progress at its next check, with an error saying so.
  void Stop() { stopRequested_ = true; }

  lua_State* State() const { return state_; }
  bool IsOpen() const { return state_ != nullptr; }
  // The host that opened `state`, null for a state it did not open.
  static TLUA* HostOf(lua_State* state);

  // A single-quoted Lua literal: "\" becomes "/", "'" becomes "\'", line breaks are escaped.
  static std::string QuoteString(std::string_view text);
  static std::string QuoteWideString(std::u16string_view text);

  // Hands a complaint to the report hook; dropped without one.
  void ReportError(std::string_view source, std::string_view message) const;

  ErrorHandlerProc errorHandler;
  // Set by the owner: where complaints go, and what Start adds to each interpreter.
  TLUA_ReportHook reportHook;
  TLUA_GuiBindings bindings;
  TLUA_RegistrationHook extraRegistration;
  // Function names scripts registered with QGUI_register_tick_callback; emptied by Start.
  std::vector<std::string> tickCallbacks;
  // The budget of the runs started from now on, in Lua instructions.
  int64_t runBudget = kRunBudget;
  // Called about every 50 ms while a run goes on, so the caller can take in a request
  // to Stop; it must not throw.
  std::function<void()> whileRunning;

 private:
  class RunScope;
  static void CountHook(lua_State* state, lua_Debug* debug);

  void Report(int loadStatus, std::string_view task, int top, lua_CFunction results = nullptr);
  void ReportFailure(int loadStatus, std::string_view task, int top);
  void Deliver(const std::string& message);
  int LoadChunk(std::string_view text);
  void CollectAfterRefusal();

  const TDataFiles& files_;
  lua_State* state_ = nullptr;
  Heap heap_;
  std::unordered_set<std::string> tickNames_;
  bool tickLimitReported_ = false;
  bool delivering_ = false;
  int runDepth_ = 0;
  int64_t instructionsLeft_ = 0;
  bool stopRequested_ = false;
  std::chrono::steady_clock::time_point nextPoll_;
};
