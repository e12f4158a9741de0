/*
 * Helpers that let the window tests read the Lua-driven GUI's state from C++. Each element is
 * named by a Lua expression: `Find` evaluates that expression in the app's interpreter, turns the
 * numeric result into an id, and looks the id up in the GUI registry. The public helpers then copy
 * geometry, focus, text, list state or unit-list cells out of the element they find. The inspector
 * probes and `LuaValue` read the scripted GUI and the interpreter directly.
 */
#include "GuiProbe.h"

#include "QGUI/script/ScriptedGui.h"
#include "QGUI/widgets/Edit.h"
#include "QGUI/widgets/Listbox.h"
#include "QGUI/widgets/UnitList.h"
#include "app/App.h"
#include "app/UnitListHost.h"
#include "script/LuaApi.h"
#include "script/LuaHost.h"

namespace {

// The expression goes through the global `probe_`, which is cleared again so no probe leaves a
// value behind. A non-number gives id -2, and a number is truncated towards zero (3.7 becomes 3).
// The `dynamic_cast` yields null when the element found is not a `T`, so the callers' null checks
// also cover a wrong element type.
template <class T = TQGUI_Element>
T* Find(TZQApp& app, const std::string& expression) {
  TLUA& lua = *app.Lua();
  lua.DoString("probe_ = " + expression);
  lua_getglobal(lua.State(), "probe_");
  const int32_t id = lua_isnumber(lua.State(), -1) ? int32_t(lua_tonumber(lua.State(), -1)) : -2;
  Pop(lua.State(), 1);
  lua.DoString("probe_ = nil");
  return dynamic_cast<T*>(app.Gui()->Registry().Find(id));
}

}  // namespace

std::array<int32_t, 4> ElementRect(TZQApp& app, const std::string& element) {
  const TQGUI_Element* e = Find(app, element);
  if (!e) return {};
  return {e->GetAbsX(), e->GetAbsY(), e->w, e->h};
}

bool HasKeyboardFocus(TZQApp& app, const std::string& element) {
  const TQGUI_Element* e = Find(app, element);
  return e && app.Gui()->KeyboardFocus() == e;
}

std::u16string EditText(TZQApp& app, const std::string& edit) {
  const TQGUI_Edit* e = Find<TQGUI_Edit>(app, edit);
  return e ? e->Text() : std::u16string();
}

TListState ListState(TZQApp& app, const std::string& list) {
  const TQGUI_Listbox* e = Find<TQGUI_Listbox>(app, list);
  if (!e) return {};
  return {e->items, e->itemIndex, e->scrollOffset};
}

// Scans the row at local `y` from x = 0 to w - 1 and returns the first match. If cell 0 covers x
// 0..39 and cell 1 starts at 40, `cell` 1 gives 40.
int32_t UnitCellX(TZQApp& app, const std::string& unitList, int32_t cell, int32_t y) {
  TQGUI_UnitList* e = Find<TQGUI_UnitList>(app, unitList);
  if (!e) return -1;
  for (int32_t x = 0; x < e->w; ++x)
    if (e->CellAt(x, y) == cell) return x;
  return -1;
}

// Returns -1 without unit lists or for a type index past the end; otherwise the first entry of
// that type's `models`.
int FirstUnitOfType(TZQApp& app, size_t type) {
  const TUnitListHost* host = app.UnitLists();
  if (!host || type >= host->Types().size()) return -1;
  return int(host->Types()[type].models.front());
}

bool InspectorShown(TZQApp& app) { return app.ScriptedGui()->Inspector().Shown(); }

int32_t InspectedId(TZQApp& app) {
  const TQGUI_Element* e = app.ScriptedGui()->Inspector().Inspected();
  // -2 is the same "none" value that `Find` uses for a non-numeric id.
  return e ? e->id : -2;
}

std::string LuaValue(TZQApp& app, const std::string& expression) {
  TLUA& lua = *app.Lua();
  // `tostring` turns any result, nil included, into a string, so reading `probe_` always sees text
  // ("nil" for an unset global).
  lua.DoString("probe_ = tostring(" + expression + ")");
  lua_getglobal(lua.State(), "probe_");
  std::string value = ArgString(lua.State(), -1);
  Pop(lua.State(), 1);
  lua.DoString("probe_ = nil");
  return value;
}
