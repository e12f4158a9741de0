/*
 * Ties a GUI context to a Lua interpreter. Attach stores this object's address in the
 * interpreter's registry, keyed by kGuiKey's address, and routes interpreter errors to
 * ShowLuaError. Of reads the address back for the entry points, and the destructor removes both
 * only while they still point here. Start fixes the order: a black frame, a reset, a new desktop,
 * a fresh interpreter, the attach, the globals, the error window, the default functions, menu.lua,
 * the desktop size, Init, then the font list. ShowLuaError sends only unseen errors to the
 * console, throttled, and puts every error in the error window.
 */
#include "QGUI/script/ScriptedGui.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "QGUI/core/Context.h"
#include "QGUI/core/Desktop.h"
#include "gl/OGLRenderer.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "script/LuaApi.h"
#include "script/LuaHost.h"

namespace {

// Its address keys the GUI in each interpreter's registry.
const char kGuiKey = 0;

// A file name as a double-quoted Lua string.
std::string DoubleQuoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    // Quotes and backslashes are escaped and line breaks written as \n or \r, so a name like a"b
    // stays one Lua literal: "a\"b".
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n' || c == '\r') {
      quoted += c == '\n' ? "\\n" : "\\r";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string_view FileNameOf(std::string_view path) {
  // Both separators count, so "fonts\a.ttf" and "fonts/a.ttf" both give "a.ttf".
  size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// What the interface script must define, as defaults that it replaces: without a
// menu.lua that loads, the error window's buttons still work and no frame fails.
constexpr const char* kContractDefaults =
    "function set_Colour(id, property, c) qgui_set(id, property, c.red, c.green, c.blue, c.alpha) end "
    "function setIndexID(list, index) qgui_set(list, PROP_INDEX, index) end "
    "function DoFloatingHint(text, x, y) end "
    "function HideFloatingHint() end "
    "function FROMAPP_FPSCOUNTER(fps) end "
    "function Init() end";

using Command = void (*)(TQGUI_ScriptedGui& gui);

// qgui_debug's commands by number.
const std::array<Command, 6> kDebugCommands = {
    [](TQGUI_ScriptedGui& gui) { gui.Context().reloadRequested = true; },
    [](TQGUI_ScriptedGui&) {
      // std::_Exit skips the standard library's flushing of stdio buffers, so stdout is flushed by
      // hand first.
      std::fflush(stdout);
      std::_Exit(0);
    },
    [](TQGUI_ScriptedGui& gui) { gui.ErrorWindow().Hide(); },
    [](TQGUI_ScriptedGui& gui) { gui.ErrorWindow().CopyToClipboard(); },
    [](TQGUI_ScriptedGui& gui) { gui.Inspector().Toggle(); },
    [](TQGUI_ScriptedGui& gui) { gui.Inspector().ToggleTree(); },
};

}  // namespace

TQGUI_ScriptedGui::TQGUI_ScriptedGui(TQGUI_Context& context, TLUA& lua)
    : context_(context), lua_(lua), errorWindow_(context), inspector_(context) {
  context_.overlay = &inspector_;
}

TQGUI_ScriptedGui::~TQGUI_ScriptedGui() {
  // The overlay is cleared only if it still points at this inspector, leaving one installed later
  // in place.
  if (context_.overlay == &inspector_) context_.overlay = nullptr;
  // The registry entry and the error handler are removed only when this GUI is the one attached,
  // so a newer GUI's binding survives.
  if (Of(lua_.State()) == this) {
    lua_.errorHandler = nullptr;
    lua_pushlightuserdata(lua_.State(), const_cast<char*>(&kGuiKey));
    lua_pushnil(lua_.State());
    lua_rawset(lua_.State(), LUA_REGISTRYINDEX);
  }
}

void TQGUI_ScriptedGui::Attach() {
  lua_State* state = lua_.State();
  if (!state) return;
  lua_pushlightuserdata(state, const_cast<char*>(&kGuiKey));
  lua_pushlightuserdata(state, this);
  lua_rawset(state, LUA_REGISTRYINDEX);
  // The handler captures `this`, which is why the destructor clears it.
  lua_.errorHandler = [this](const std::string& message) { ShowLuaError(message); };
}

TQGUI_ScriptedGui* TQGUI_ScriptedGui::Of(lua_State* state) {
  if (!state) return nullptr;
  lua_pushlightuserdata(state, const_cast<char*>(&kGuiKey));
  lua_rawget(state, LUA_REGISTRYINDEX);
  auto* gui = static_cast<TQGUI_ScriptedGui*>(lua_touserdata(state, -1));
  lua_pop(state, 1);
  return gui;
}

void TQGUI_ScriptedGui::Start(int32_t screenWidth, int32_t screenHeight, bool eastAsian) {
  PresentBlackFrame();
  Reset();
  // A fresh start reports its errors to the console again.
  recentReported_.clear();
  TQGUI_Desktop& desktop = context_.CreateDesktop();
  lua_.Start();
  Attach();
  // The mask keeps the seed non-negative within 31 bits.
  lua_.DoString("math.randomseed(" + std::to_string(HiResCount() & 0x7fffffff) + ");");
  lua_.DoString("ScrWidth=" + std::to_string(screenWidth));
  lua_.DoString("ScrHeight=" + std::to_string(screenHeight));
  lua_.DoString(eastAsian ? "default_font=\"Arial Unicode MS 19,0\"; japanese=true;"
                          : "default_font=\"trebuchet ms H20Wdefault\"; japanese=false;");
  {
    TQGUI_Context::Guard guard(context_);
    errorWindow_.Build();
  }
  // The defaults run before menu.lua, so any function that menu.lua defines replaces its default.
  lua_.DoString(kContractDefaults, "the interface's default functions");
  lua_.RunFile("menu.lua");
  // The size is applied only if menu.lua left the desktop created above in place, checked by
  // address.
  if (context_.Desktop() == &desktop) {
    TQGUI_Context::Guard guard(context_);
    desktop.SetWidth(screenWidth);
    desktop.SetHeight(screenHeight);
  }
  lua_.DoString("Init();");
  KeepErrorsInSight();
  PublishFontList();
  if (postStartHook) postStartHook();
}

// An error early in the start-up would otherwise lie under what the scripts built after it.
void TQGUI_ScriptedGui::KeepErrorsInSight() {
  TQGUI_Element* backdrop = errorWindow_.Backdrop();
  if (!backdrop || !backdrop->visible) return;
  TQGUI_Context::Guard guard(context_);
  backdrop->BringToFront();
}

void TQGUI_ScriptedGui::Reset() {
  inspector_.Reset();
  context_.Reset();
  if (resetHook) resetHook();
}

void TQGUI_ScriptedGui::PresentBlackFrame() {
  TOGL_Renderer& renderer = context_.Renderer();
  renderer.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  renderer.Begin2D(0, 0);
  renderer.BindTexture(0, renderer.whiteTexture);
  renderer.SetQuadType(0);
  renderer.SetColour(0, 0, 0, 1);
  renderer.DrawQuadTopLeft(0, 0, float(renderer.Width()), float(renderer.Height()), 0, 0, 1, 1);
  renderer.Swap();
}

void TQGUI_ScriptedGui::PublishFontList() {
  if (!lua_.IsOpen()) return;
  lua_.DoString("FontList = {};");
  lua_.DoString("FontListCount = " + std::to_string(context_.fontList.size()) + ";");
  size_t published = 0;
  for (const std::string& entry : context_.fontList) {
    // Entries containing '#' are skipped and not counted. With five entries of which two contain
    // '#', FontList gets indexes 1 to 3 and the count becomes 3, replacing the total of 5 set
    // first.
    if (entry.find('#') != std::string::npos) continue;
    ++published;
    lua_.DoString("FontList[" + std::to_string(published) + "] = " + DoubleQuoted(FileNameOf(entry)));
  }
  lua_.DoString("FontListCount = " + std::to_string(published) + ";");
}

void TQGUI_ScriptedGui::DebugCommand(int32_t command) {
  // Numbers outside 0 to 5 are ignored without a report.
  if (command >= 0 && size_t(command) < kDebugCommands.size()) kDebugCommands[size_t(command)](*this);
}

void TQGUI_ScriptedGui::ShowLuaError(const std::string& message) {
  // The same error from another task (a frame rate that changed) is not news either.
  // Remembering a few recent ones keeps alternating errors off the console too.
  const size_t error = std::hash<std::string_view>()(std::string_view(message).substr(0, message.find(" Task: <")));
  if (std::find(recentReported_.begin(), recentReported_.end(), error) == recentReported_.end()) {
    recentReported_.push_back(error);
    // Only the kRecentReported newest errors are remembered, and the oldest is dropped first.
    if (recentReported_.size() > kRecentReported) recentReported_.pop_front();
    for (const std::string& line : consoleThrottle_.Pass(message, context_.Services().tickCount()))
      lua_.ReportError("CFE", line);
  }
  // Before a desktop exists, the error reaches the console only.
  if (!context_.Desktop()) return;
  TQGUI_Context::Guard guard(context_);
  errorWindow_.Show(ToUtf16(message));
}
