// Random sequences of GUI function calls with random arguments against a live tree, with
// pointer and key events, frames, tick functions and reloads in between. Callback code
// comes from snippets that create, delete, hide and reorder elements from inside their
// own events. Only the calls that need a GL context (element shaders) or end the
// process (qgui_debug(1)) are left out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "QGUI/core/Context.h"
#include "QGUI/core/Modules.h"
#include "QGUI/script/Properties.h"
#include "QGUI/script/ScriptInterface.h"
#include "QGUI/script/ScriptedGui.h"
#include "RecordingRenderer.h"
#include "platform/PlatformServices.h"
#include "script/LuaApi.h"
#include "script/LuaBindings.h"
#include "script/LuaHost.h"

namespace {

// The GUI's functions as installed, and the tick registration the host adds to them.
std::vector<std::string> FunctionNames() {
  // The tick registration goes first, then each name GuiFunctions lists; CallFunction picks one by
  // a byte modulo this list's size.
  std::vector<std::string> names{"QGUI_register_tick_callback"};
  for (const TLUA_Function& f : GuiFunctions()) names.push_back(f.first);
  return names;
}

using namespace std::string_view_literals;

// String arguments, picked by a byte modulo the array size: Lua snippets that become callback code
// when passed to qgui_setcallback, a syntax error, file and font names, odd byte sequences and
// placeholder text. Entries with the sv suffix keep their embedded NUL bytes and every byte after
// them, which a plain const char* literal would cut off at the first NUL.
const std::array<std::string_view, 35> kStrings = {
    "qgui_delete(%id)",
    "qgui_create(0, %id)",
    "qgui_create(0, %id, true)",
    "qgui_set(%id, PROP_VISIBLE, false)",
    "qgui_set(%id, PROP_W, %x) qgui_set(%id, PROP_H, %y)",
    "qgui_deletechildren(desktop)",
    "qgui_deletechildren(%id)",
    "qgui_bringtofront(%id)",
    "qgui_sendtoback(%id)",
    "qgui_setkeyboardfocus(%id)",
    "qgui_debug(0)",
    "qgui_debug(2)",
    "qgui_debug(3)",
    "error('fuzz')",
    "x = (",
    "function tick() qgui_create(0) qgui_delete(1) end",
    "tick",
    "missing.png",
    "Tahoma_70_Fixed_16_2.DFF;0.29;0.1;0.6;2",
    "a\xff\xc0z",
    "\xf0\x9d\x84\x9e\xe4\xb8\xad",
    "",
    "%id %x %y %b %k %delta %left %right",
    "qgui_set(%id, PROP_ANCHOR, true, true, true, true) qgui_set(desktop, PROP_W, %x)",
    // Hostile shapes: compiled chunks, NUL bytes in names, numbers at 2^31 - 1, a full
    // heap, endless tick names, huge errors and placeholders.
    "\x1bLuaQ\0\x01\x04\x08\x04\x08\0\xff\xff\xff\xff\xff\xff\xff\xff"sv,
    "runstring(string.dump(function() end)) loadstring(string.dump(function() end))",
    "tick\0.fglsl"sv,
    "qgui_set(%id, PROP_SCISSOR, true) qgui_set(%id, PROP_SCISSOR_BORDER, 2^31 - 1)",
    "qgui_set(%id, PROP_ITEMHEIGHT, 2^31 - 1) QGUI_customlistbox_additem(%id, 'a') "
    "QGUI_customlistbox_additem(%id, 'b')",
    "qgui_set(%id, PROP_FONT_CHARGAP, 65535) qgui_set(%id, PROP_AUTOSIZE, true) "
    "qgui_set(%id, PROP_TEXT, string.rep('w', 100000))",
    "pcall(function() local t = {} while true do t[#t + 1] = string.rep('x', 2^20) .. #t end end)",
    "function grow() n = (n or 0) + 1 _G['g' .. n] = grow QGUI_register_tick_callback('g' .. n) end "
    "QGUI_register_tick_callback('grow')",
    "error(string.rep('e', 1e6))",
    "qgui_setcallback(%id, CALLBACK_MOUSEMOVE, string.rep('%x', 10000))",
    "include('menus/main\0')"sv,
};

// Cursor over the fuzzer's input. Reads past the end return 0 instead of failing, so each reader
// below can take as many bytes as it wants and a short input just yields zeros; Empty is what ends
// the main loop.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Joins two bytes into a signed 16-bit value, -32768 to 32767.
  int16_t Short() { return int16_t(Byte() | Byte() << 8); }
  // Builds a 64-bit pattern from 8 bytes, first byte lowest, and copies it into a double, so NaNs,
  // infinities and denormals can all come out; memcpy avoids reading the integer through a double
  // pointer.
  double Double() {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= uint64_t(Byte()) << (8 * i);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // The first byte modulo 17 sets the length, 0 to 16, and the bytes that follow are taken as they
  // are, NUL included.
  std::string Text() {
    std::string text;
    for (size_t length = Byte() % 17; length > 0; --length) text += char(Byte());
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A byte modulo 8 picks the kind: nil, a small integer (two cases), a raw double, a boolean, a
// listed string (two cases) or random text.
void PushArgument(lua_State* state, Bytes& in) {
  switch (in.Byte() % 8) {
    case 0:
      lua_pushnil(state);
      break;
    case 1:
    case 2:
      // Byte 0 gives -3 and byte 255 gives 252, so negative and out-of-range codes come up as well
      // as valid ones.
      lua_pushnumber(state, int(in.Byte()) - 3);  // ids, properties, callbacks, types
      break;
    case 3:
      lua_pushnumber(state, in.Double());
      break;
    case 4:
      lua_pushboolean(state, in.Byte() & 1);
      break;
    case 5:
    case 6: {
      const std::string_view text = kStrings[in.Byte() % kStrings.size()];
      lua_pushlstring(state, text.data(), text.size());
    } break;
    default: {
      std::string text = in.Text();
      lua_pushlstring(state, text.data(), text.size());
    }
  }
}

// Stops any chunk that runs too long, so code the fuzzer writes cannot hang the run.
void Watchdog(lua_State* state, lua_Debug*) { luaL_error(state, "ran too long"); }

// first is the stack index of the first argument; a non-number argument reads as 0, which matches
// neither test, so such calls still run.
bool Excluded(const std::string& name, lua_State* state, int first) {
  if (name == "qgui_debug") return TruncateToInt(lua_tonumber(state, first)) == 1;
  if (name == "qgui_set") return TruncateToInt(lua_tonumber(state, first + 1)) == PROP_SHADER;
  return false;
}

// Calls through lua_pcall so Lua errors, the watchdog's included, come back as a status instead of
// unwinding through this code.
void CallFunction(TLUA& lua, Bytes& in) {
  lua_State* state = lua.State();
  if (!state) return;
  // Built once per process, on the first call.
  static const std::vector<std::string> functions = FunctionNames();
  const std::string& name = functions[in.Byte() % functions.size()];
  int top = lua_gettop(state);
  // The function sits at top + 1 and its arguments start at top + 2, which is where Excluded reads
  // from.
  lua_getglobal(state, name.c_str());
  int count = in.Byte() % 8;
  for (int i = 0; i < count; ++i) PushArgument(state, in);
  // An excluded call is skipped, not changed; its function and arguments stay on the stack until
  // the reset below.
  if (!Excluded(name, state, top + 2)) lua_pcall(state, count, LUA_MULTRET, 0);
  // Going back to the saved top drops results, an error message or an unused function with its
  // arguments, so the stack does not grow across thousands of calls.
  lua_settop(state, top);
}

void Event(TQGUI_Context& gui, Bytes& in) {
  // The remainder keeps the sign, so x runs -399 to 399 and y -299 to 299, reaching past every
  // edge of the 320 by 240 screen.
  int32_t x = in.Short() % 400, y = in.Short() % 300;
  // Seven kinds of event; KeyChar takes the default case, with a full 16-bit code unit.
  switch (in.Byte() % 7) {
    case 0:
      gui.MouseMove(x, y);
      break;
    case 1:
      gui.MouseDown(in.Byte() % 4, x, y);
      break;
    case 2:
      gui.MouseUp(in.Byte() % 4, x, y);
      break;
    case 3:
      gui.MouseWheel(x, y, in.Short());
      break;
    case 4:
      gui.KeyDown(in.Byte());
      break;
    case 5:
      gui.KeyUp(in.Byte());
      break;
    default:
      gui.KeyChar(char16_t(in.Short()));
  }
}

}  // namespace

// Each input builds its own platform, renderer, Lua host and GUI, so no GUI or Lua state carries
// from one run to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TPlatformServices platform("/nonexistent/zq-script-fuzzer");
  RecordingRenderer renderer(320, 240);
  TQGUI_Modules modules(&renderer, platform);
  TLUA& lua = modules.lua;
  InstallGuiBindings(lua);
  uint32_t now = 1000;
  TQGUI_Services services = modules.Services();
  services.frameDelta = [] { return 0.02; };
  // Captures now by reference, so the clock moves when frames advance it below.
  services.tickCount = [&] { return now; };
  // Each frame adds 300 ms, so two clicks with at most one frame between them fall inside this 500
  // ms window, and two frames (600 ms) push them out.
  services.doubleClickTime = [] { return 500u; };
  TQGUI_Context gui(services);
  TQGUI_ScriptedGui scripted(gui, lua);
  // Reloads call this again; the hook is set after every Start on whatever lua.State() returns
  // then, and fires every 200000 instructions.
  auto start = [&] {
    scripted.Start(320, 240, false);
    lua_sethook(lua.State(), Watchdog, LUA_MASKCOUNT, 200000);
  };
  start();

  Bytes in(data, size);
  while (!in.Empty()) {
    // The op byte splits its 256 values: 160 for function calls, 60 for input events, 16 for
    // frames, 12 for ticks and 8 for reloads.
    uint8_t op = in.Byte();
    if (op < 160) {
      CallFunction(lua, in);
    } else if (op < 220) {
      Event(gui, in);
    } else if (op < 236) {
      // Cleared before each frame so the recorded quads do not pile up over a long input.
      renderer.quads.clear();
      gui.Render();
      now += 300;
    } else if (op < 248) {
      lua.RunTickCallbacks(0.02);
    } else if (gui.reloadRequested) {
      start();
    }
  }
  return 0;
}
