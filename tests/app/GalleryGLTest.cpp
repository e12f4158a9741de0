// The shipped gallery interface in the app's frame on a headless context: what its live
// tree uses, how it copes with broken data, and the element inspector over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QGUI/core/Context.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/script/ScriptedGui.h"
#include "ScratchFolder.h"
#include "app/App.h"
#include "headless/EglSurface.h"
#include "platform/PlatformServices.h"
#include "platform/Text.h"
#include "script/LuaApi.h"
#include "script/LuaHost.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void Walk(const TQGUI_Element& element, std::set<int32_t>& types, std::set<int32_t>& callbacks) {
  types.insert(element.Type());
  for (int32_t id = 0; id < kCallbackCount; ++id)
    if (!element.Callback(id).empty()) callbacks.insert(id);
  for (const auto& child : element.Children()) Walk(*child, types, callbacks);
}

std::set<int32_t> Range(int32_t count) {
  std::set<int32_t> all;
  for (int32_t i = 0; i < count; ++i) all.insert(i);
  return all;
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
}

}  // namespace

// The build's data folder, with `lua` and `interface` copied so that a case may break them.
class GalleryGLTest : public ::testing::Test {
 protected:
  GalleryGLTest() {
    const fs::path bin(ZQ_TEST_BIN_DIR);
    for (const char* shared : {"shaders", "fonts", "GMs"}) folder_.Link(shared, bin / shared);
    for (const char* copied : {"lua", "interface"})
      fs::copy(bin / copied, folder_.Path() / copied, fs::copy_options::recursive);
  }
  ~GalleryGLTest() override { app.reset(); }

  fs::path Data(const std::string& relative) const { return folder_.Path() / relative; }
  void Write(const std::string& relative, const std::string& bytes) { folder_.Write(relative, bytes); }
  void Start(int frames = 2) {
    auto platform = std::make_unique<TPlatformServices>(folder_.Path());
    platform->Console().SetSink([this](std::u16string_view l) { console.push_back(ToUtf8(l)); });
    app = std::make_unique<TZQApp>(TZQApp::Options{200, false, true}, std::move(platform));
    ASSERT_TRUE(app->Start(&surface, kWidth, kHeight));
    for (int i = 0; i < frames; ++i) app->Frame();
  }
  std::string Lua(const std::string& expression) {
    lua_State* state = app->Lua()->State();
    app->Lua()->DoString("result_ = tostring(" + expression + ")");
    lua_getglobal(state, "result_");
    std::string value = ArgString(state, -1);
    Pop(state, 1);
    return value;
  }
  int LuaInt(const std::string& expression) { return std::stoi(Lua(expression)); }
  // A left click in the middle of the element a Lua expression names.
  void Click(const std::string& element) {
    int x = LuaInt("QGUI_getabsx(" + element + ") + qgui_get(" + element + ", PROP_W) / 2");
    int y = LuaInt("QGUI_getabsy(" + element + ") + qgui_get(" + element + ", PROP_H) / 2");
    app->MouseMove(x, y);
    app->MouseDown(0, x, y);
    app->MouseUp(0, x, y);
    app->Frame();
  }
  std::u16string ErrorLog() { return app->ScriptedGui()->ErrorWindow().VisibleLog(); }

  TEglSurface surface{kWidth, kHeight};
  std::unique_ptr<TZQApp> app;
  std::vector<std::string> console;

 private:
  ScratchFolder folder_{"gallery"};
};

// Counted from the tree and the code the elements keep, not from the script text.
TEST_F(GalleryGLTest, TheGalleryUsesEveryElementTypeAndEveryCallbackWithoutAnError) {
  Start();
  std::set<int32_t> types, callbacks;
  Walk(*app->Gui()->Desktop(), types, callbacks);
  types.erase(TYPE_DESKTOP);
  EXPECT_EQ(types, Range(14));
  EXPECT_EQ(callbacks, Range(kCallbackCount));
  EXPECT_EQ(ErrorLog(), u"");
  // The program told the scripts its model types.
  EXPECT_GT(LuaInt("#ModelTypes"), 0);

  // Scripted input through the app: a click runs the button's code, F2 hides every panel.
  Click("ui.widen");
  EXPECT_EQ(LuaInt("qgui_get(ui.scrollContent, PROP_W)"), 480);
  EXPECT_EQ(Lua("gallery.lines[#gallery.lines]"), "Content now 480 wide");
  // A title bar drags its own panel only, though every title hears every move.
  int x = LuaInt("qgui_get(ui.lists, PROP_X)"), y = LuaInt("qgui_get(ui.lists, PROP_Y)");
  app->MouseMove(x + 60, y + 12);
  app->MouseDown(0, x + 60, y + 12);
  app->MouseMove(x + 100, y + 42);
  app->MouseUp(0, x + 100, y + 42);
  app->MouseMove(x + 300, y + 100);
  EXPECT_EQ(Lua("qgui_get(ui.lists, PROP_X) .. ',' .. qgui_get(ui.lists, PROP_Y)"),
            Lua(std::to_string(x + 40) + " .. ',' .. " + std::to_string(y + 30)));
  EXPECT_EQ(Lua("qgui_get(ui.frame, PROP_X)"), "8");
  app->KeyDown(113);
  app->KeyUp(113);
  EXPECT_EQ(Lua("qgui_get(ui.text, PROP_VISIBLE) or qgui_get(ui.frame, PROP_VISIBLE)"), "false");
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GalleryGLTest, BrokenDataShowsItsErrorAndTheOtherPanelsStillWork) {
  fs::remove(Data("interface/sprite_gear.png"));
  Write("interface/spinner.png.anim", "\xff\0fps=\nframes=-7\nwidth=0\nheight=99999999999\n"s);
  Write("lua/gallery/text.lua",
        "function gallery.builders.text() local p = panel('text', 8, 8, 50, 50, 'x') "
        "error('the text panel broke') end");
  Start(3);
  EXPECT_NE(ToUtf8(ErrorLog()).find("the text panel broke"), std::string::npos) << ToUtf8(ErrorLog());
  // It stays above the panels built after the error.
  const TQGUI_Element* backdrop = app->ScriptedGui()->ErrorWindow().Backdrop();
  EXPECT_TRUE(backdrop->visible);
  EXPECT_EQ(app->Gui()->Desktop()->Children().back().get(), backdrop);
  for (const char* panel : {"frame", "units", "lists", "buttons"})
    EXPECT_EQ(Lua("ui." + std::string(panel) + " ~= nil"), "true");
  app->Lua()->DoString("qgui_debug(2)");
  Click("ui.widen");
  EXPECT_EQ(LuaInt("qgui_get(ui.scrollContent, PROP_W)"), 480);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GalleryGLTest, TheInspectorNamesWhatIsUnderThePointerPinsOnClickAndListsTheTree) {
  Start();
  TQGUI_Inspector& inspector = app->ScriptedGui()->Inspector();
  int x = LuaInt("QGUI_getabsx(ui.widen) + 5"), y = LuaInt("QGUI_getabsy(ui.widen) + 5");
  // Hidden, it takes nothing: the click reaches the button.
  app->MouseMove(x, y);
  app->MouseDown(0, x, y);
  app->MouseUp(0, x, y);
  EXPECT_EQ(LuaInt("qgui_get(ui.scrollContent, PROP_W)"), 480);
  EXPECT_EQ(inspector.Inspected(), nullptr);

  app->KeyDown(TQGUI_Inspector::kInspectKey);
  ASSERT_TRUE(inspector.Shown());
  app->MouseMove(x, y);
  const TQGUI_Element* widen = inspector.Inspected();
  ASSERT_NE(widen, nullptr);
  EXPECT_EQ(widen->id, LuaInt("ui.widen"));
  std::vector<std::string> lines = inspector.Describe(*widen);
  EXPECT_EQ(lines[0], Lua("ui.widen") + " TYPE_LABEL \"Widen\"");
  EXPECT_EQ(lines[1], "bounds: 166, 300  74 x 22");
  EXPECT_EQ(lines[2], "absolute: " + std::to_string(x - 5) + ", " + std::to_string(y - 5));
  EXPECT_EQ(lines[3], "parents: " + Lua("ui.lists") + " TYPE_ELEMENT < 0 desktop");
  EXPECT_EQ(lines[4], "visible: yes  enabled: yes");
  EXPECT_EQ(lines[5], "callbacks: MOUSEOVER(0) MOUSELEAVE(1) MOUSEDOWN(2)");
  EXPECT_EQ(lines[6], "           MOUSEUPANY(9) MOUSECLICK(10)");

  // A click pins instead of clicking; the pinned element stays while the pointer moves.
  app->MouseDown(0, x, y);
  app->MouseUp(0, x, y);
  app->Frame();
  EXPECT_EQ(LuaInt("qgui_get(ui.scrollContent, PROP_W)"), 480);
  app->MouseMove(2, kHeight - 2);
  EXPECT_EQ(inspector.Inspected(), widen);
  EXPECT_TRUE(Contains(inspector.Describe(*widen), "pinned"));

  // The tree lists every element; the wheel over it scrolls, elsewhere it reaches the tree.
  app->Lua()->DoString("qgui_debug(5)");
  ASSERT_TRUE(inspector.TreeShown());
  app->Frame();
  std::vector<std::string> tree = inspector.TreeLines();
  EXPECT_EQ(tree[0], "0 desktop");
  EXPECT_TRUE(Contains(tree, "  " + Lua("ui.frame") + " TYPE_ELEMENT"));
  EXPECT_TRUE(Contains(tree, "    " + Lua("ui.widen") + " TYPE_LABEL"));
  // It scrolled to the pinned element's line.
  const int32_t first = inspector.TreeFirstLine();
  auto line = std::find_if(tree.begin(), tree.end(), [&](auto& l) { return l.find(Lua("ui.widen") + " ") == 4; });
  EXPECT_GE(line - tree.begin(), first);
  EXPECT_LT(line - tree.begin(), first + 40);
  app->MouseWheel(120, kWidth - 100, 100);
  EXPECT_EQ(inspector.TreeFirstLine(), first - 3);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
