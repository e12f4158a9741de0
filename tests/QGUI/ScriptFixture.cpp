/*
 * Extends the GUI fixture with the GUI's Lua bindings and a scripted GUI attached to the test's
 * tree. Values come back from Lua through temporary globals. Show and Number assign a result to a
 * global and read it, and Show clears it again.
 */
#include "ScriptFixture.h"

#include "QGUI/script/ScriptInterface.h"

namespace {

const char kShow[] = R"(
function show(...)
  if select('#', ...) == 0 then return 'none' end
  local value = ...
  if type(value) ~= 'table' then return tostring(value) end
  local keys = {}
  for key in pairs(value) do keys[#keys + 1] = key end
  table.sort(keys)
  local parts = {}
  for _, key in ipairs(keys) do parts[#parts + 1] = key .. '=' .. tostring(value[key]) end
  return table.concat(parts, ' ')
end)";

// lua_tonumber gives 0 when the global is not a number.
double GlobalNumber(lua_State* state, const char* name) {
  lua_getglobal(state, name);
  double value = lua_tonumber(state, -1);
  Pop(state, 1);
  return value;
}

}  // namespace

ScriptTest::ScriptTest(std::filesystem::path dataFolder) : GuiTest(std::move(dataFolder)) {
  // The bindings are installed before Start; log and show are then defined in the interpreter that
  // Start leaves open.
  InstallGuiBindings(lua);
  lua.Start();
  scripted = std::make_unique<TQGUI_ScriptedGui>(*gui, lua);
  scripted->Attach();
  lua.DoString("log = {}");
  DefineShow();
}

void ScriptTest::DefineShow() { lua.DoString(kShow); }

// scripted refers to the GUI, so it goes before GuiTest's destructor resets the GUI.
ScriptTest::~ScriptTest() { scripted.reset(); }

std::string ScriptTest::Show(const std::string& call) {
  // Only the first value counts: Show("1, 2") gives "1", and Show("{b=2, a=1}") gives "a=1 b=2".
  lua.DoString("shown_ = show(" + call + ")");
  lua_getglobal(lua.State(), "shown_");
  std::string value = ArgString(lua.State(), -1);
  Pop(lua.State(), 1);
  lua.DoString("shown_ = nil");
  return value;
}

double ScriptTest::Number(const std::string& expression) {
  lua.DoString("number_ = " + expression);
  return GlobalNumber(lua.State(), "number_");
}

std::vector<std::string> ScriptTest::ReportsFrom(const std::string& source) const {
  std::vector<std::string> messages;
  for (const auto& [from, message] : reports)
    if (from == source) messages.push_back(message);
  return messages;
}

TQGUI_Element& ScriptTest::Created(const std::string& name, const std::string& arguments) {
  lua.DoString(name + " = qgui_create(" + arguments + ")");
  // The id is read as a Lua number and truncated to int32 before the registry lookup.
  // Created("btn") runs btn = qgui_create(TYPE_ELEMENT).
  TQGUI_Element* element = gui->Registry().Find(int32_t(GlobalNumber(lua.State(), name.c_str())));
  EXPECT_NE(element, nullptr) << name;
  return *element;
}
