#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <lua.hpp>
#include <string>

#include "QGUI/debug/Inspector.h"
#include "QGUI/script/ErrorWindow.h"
#include "QGUI/script/ReportThrottle.h"

class TLUA;
class TQGUI_Context;

// The GUI as the scripts see it: starting it builds a fresh tree and a fresh Lua
// interpreter whose GUI functions reach this object, tells the scripts the screen, the
// default font and the font list, builds the error window, defines defaults of the
// functions the program calls, and runs "menu" and "Init();".
// The context and the Lua host are the host's and outlive it.
class TQGUI_ScriptedGui {
 public:
  TQGUI_ScriptedGui(TQGUI_Context& context, TLUA& lua);
  ~TQGUI_ScriptedGui();
  TQGUI_ScriptedGui(const TQGUI_ScriptedGui&) = delete;
  TQGUI_ScriptedGui& operator=(const TQGUI_ScriptedGui&) = delete;

  // Presents one black frame, resets, and builds the GUI anew.
  void Start(int32_t screenWidth, int32_t screenHeight, bool eastAsian);
  // Destroys the tree (the error window with it), empties the registry, clears the GUI
  // state and the font cache.
  void Reset();
  // Makes the interpreter now open reach this GUI through its GUI functions, and its
  // errors the error window.
  void Attach();
  // The GUI the functions of `state` reach; null when none is attached.
  static TQGUI_ScriptedGui* Of(lua_State* state);

  // qgui_debug: 0 asks for a reload, 1 ends the program, 2 hides the error window, 3
  // copies the full error log to the clipboard, 4 shows or hides the element inspector,
  // 5 its tree; other numbers do nothing.
  void DebugCommand(int32_t command);

  TQGUI_Context& Context() const { return context_; }
  TLUA& Lua() const { return lua_; }
  TQGUI_ErrorWindow& ErrorWindow() { return errorWindow_; }
  TQGUI_Inspector& Inspector() { return inspector_; }

  // Optional host hooks: after every start, and at the end of every reset.
  std::function<void()> postStartHook;
  std::function<void()> resetHook;

 private:
  void PresentBlackFrame();
  void PublishFontList();
  void KeepErrorsInSight();
  void ShowLuaError(const std::string& message);

  TQGUI_Context& context_;
  TLUA& lua_;
  TQGUI_ErrorWindow errorWindow_;
  TQGUI_Inspector inspector_;
  // The recent errors also written as reports, by a hash of the text without its task: a
  // script failing every frame fills the window's log, not the console.
  static constexpr size_t kRecentReported = 64;
  std::deque<size_t> recentReported_;
  // An error whose text changes every frame (a time in it) would still write a line a frame.
  TQGUI_ReportThrottle consoleThrottle_;
};
