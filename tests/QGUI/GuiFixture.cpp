/*
 * Builds a GUI context over the recording renderer and platform, with Lua callbacks that log into
 * the table log. The services read the fixture's now and delta on each call, so tests move time by
 * assigning to them. Helpers create elements, drive clicks and frames, and read the log back from
 * Lua.
 */
#include "GuiFixture.h"

GuiTest::GuiTest(std::filesystem::path dataFolder) : platform(std::move(dataFolder)) {
  // The hooks are set before Start so that reports and errors from start-up are kept too.
  lua.reportHook = [this](std::string_view source, std::string_view message) {
    reports.emplace_back(std::string(source), std::string(message));
  };
  lua.errorHandler = [this](const std::string& message) { luaErrors.push_back(message); };
  lua.Start();
  lua.DoString("log = {}");
  TQGUI_Services services = modules.Services();
  services.frameDelta = [this] { return delta; };
  services.tickCount = [this] { return now; };
  // A fixed 500 ms double-click time makes double-click tests independent of the machine.
  services.doubleClickTime = [] { return 500u; };
  gui = std::make_unique<TQGUI_Context>(services);
  desktop = &gui->CreateDesktop();
  desktop->col1 = {0, 0, 0, 0};
}

GuiTest::~GuiTest() {
  // The GUI goes first, while the scratch folder it may read from still serves the platform;
  // member order alone would remove the folder first.
  gui.reset();
  folder_.reset();
}

TQGUI_Element& GuiTest::Make(int32_t type, int32_t parent) {
  TQGUI_Element* element = gui->Registry().CreateElement(type, parent);
  EXPECT_NE(element, nullptr) << "type " << type;
  return *element;
}

TQGUI_Element& GuiTest::Panel(int32_t x, int32_t y, int32_t w, int32_t h, int32_t parent) {
  TQGUI_Element& element = Make(TYPE_ELEMENT, parent);
  element.SetBounds(x, y, w, h);
  return element;
}

void GuiTest::LogOn(TQGUI_Element& element, TQGUI_Callback callback, const std::string& word,
                    const std::string& placeholders) {
  // Word "click" with placeholders " %x %y" gives the code log[#log+1]='click %id %x %y'. Both
  // strings end up inside a single-quoted Lua string.
  element.SetCallback(callback, "log[#log+1]='" + word + " %id" + placeholders + "'");
}

std::vector<std::string> GuiTest::Log() {
  lua_State* state = lua.State();
  std::vector<std::string> entries;
  lua_getglobal(state, "log");
  // Reads log[1], log[2], ... up to the first nil, popping each value and then the table, so the
  // Lua stack ends as it began.
  for (int i = 1;; ++i) {
    lua_rawgeti(state, -1, i);
    if (lua_isnil(state, -1)) {
      Pop(state, 1);
      break;
    }
    entries.push_back(ArgString(state, -1));
    Pop(state, 1);
  }
  Pop(state, 1);
  return entries;
}

void GuiTest::ClearLog() { lua.DoString("log = {}"); }

void GuiTest::Click(int32_t x, int32_t y, uint8_t button) {
  // The move comes first so that the pointer is at the point before the press.
  gui->MouseMove(x, y);
  gui->MouseDown(button, x, y);
  gui->MouseUp(button, x, y);
}

void GuiTest::RenderFrame() {
  renderer.Begin2D(0, 0);
  gui->Render();
}

void GuiTest::WriteInterfaceFile(const std::string& name, const std::string& bytes) {
  // The scratch folder is made on the first call, with fonts and shaders linked in, and is reused
  // by later calls.
  if (!folder_)
    folder_ = std::make_unique<TextureFolder>(platform, std::initializer_list<const char*>{"fonts", "shaders"});
  folder_->Write(name, bytes);
}
