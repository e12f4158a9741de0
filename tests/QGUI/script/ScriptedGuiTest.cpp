/*
 * Tests starting the scripted GUI over a scratch data folder. Each test writes Lua scripts, and
 * sometimes images, into the folder, calls Start, and then checks four things: the globals the
 * scripts see, what the registry and texture cache hold, the frame drawn, and the reports logged
 * under "CFE". GuiStartFolder is listed before ScriptTest among the bases, so the folder with its
 * fonts and shaders exists before ScriptTest's constructor is given its path. A test may call
 * Start more than once, and a later start must leave nothing of the earlier one behind.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>

#include "QGUI/script/Properties.h"
#include "ScratchFolder.h"
#include "ScriptFixture.h"
#include "TestImages.h"

namespace {

using Strings = std::vector<std::string>;

}  // namespace

// A scratch data folder with the build's fonts and shaders, made before the GUI that reads it.
struct GuiStartFolder {
  // Each shared entry is linked under its own name to the same entry in the build's test binary
  // folder, so the GUI finds fonts and shaders under the scratch data path.
  GuiStartFolder() {
    for (const char* shared : {"fonts", "shaders"}) data_.Link(shared, std::filesystem::path(ZQ_TEST_BIN_DIR) / shared);
  }
  ScratchFolder data_{"gui-start"};
};

// GUI starts over scripts of a scratch `lua` folder.
class GuiStartTest : private GuiStartFolder, public ScriptTest {
 protected:
  // Bases are built in declaration order, so data_ already exists when its path is passed here;
  // listing ScriptTest first would hand over the path of a member not yet built.
  GuiStartTest() : ScriptTest(data_.Path()) {}
  // Scripts go under lua/, the folder the GUI loads menu.lua and included scripts from.
  void Script(const std::string& name, const std::string& text) { data_.Write("lua/" + name, text); }
  // desktop and the Show helper are refreshed after every start, because a restart clears the Lua
  // globals (see "first" below) and tests check the current GUI.
  void Start(int32_t width = 1024, int32_t height = 768, bool eastAsian = false) {
    scripted->Start(width, height, eastAsian);
    desktop = gui->Desktop();
    DefineShow();
  }
  void Image(const std::string& name) {
    // The image is 4x4 RGBA at 8 bits, so it needs 4 * 4 * 4 = 64 samples, all 255.
    std::vector<uint16_t> samples(4 * 4 * 4, 255);
    data_.Write("interface/" + name, EncodePNG(MakePngSpec(4, 4, PNG_COLOR_TYPE_RGBA, 8, false, samples)));
  }
  // Probes every id from 0 to Size() - 1; freed ids still count in Size() but Find returns null
  // for them, so only live elements are counted.
  size_t Registered() const {
    size_t count = 0;
    for (int32_t id = 0; id < int32_t(gui->Registry().Size()); ++id) count += gui->Registry().Find(id) != nullptr;
    return count;
  }
};

TEST_F(GuiStartTest, ScriptsSeeTheScreenTheDefaultFontAndAnEmptyFontList) {
  Script("menu.lua", "function Init() end");
  Start();
  // Show reports the first value of an expression list: "ScrWidth, ScrHeight" gives only 1024.
  EXPECT_EQ(Show("ScrWidth, ScrHeight"), "1024");
  EXPECT_EQ(Number("ScrHeight"), 768);
  EXPECT_EQ(Show("japanese"), "false");
  EXPECT_EQ(Show("default_font"), "trebuchet ms H20Wdefault");
  EXPECT_EQ(Show("FontListCount"), "0");
  EXPECT_EQ(Show("#FontList"), "0");
  EXPECT_EQ(Show("TYPE_SPRITEMAPBUTTONS, PROP_SCROLL_TEXT, CALLBACK_MOUSEWHEEL, True, Inc(5)"), "13");
  EXPECT_EQ(Show("type(qgui_create)"), "function");
  EXPECT_TRUE(ReportsFrom("CFE").empty());

  // Starting again with eastAsian true recomputes japanese and default_font, so these globals
  // follow each start, not the first.
  Start(640, 480, true);
  EXPECT_EQ(Show("japanese"), "true");
  EXPECT_EQ(Show("default_font"), "Arial Unicode MS 19,0");
  EXPECT_EQ(Number("ScrWidth"), 640);
}

TEST_F(GuiStartTest, TheStepsRunInOrder) {
  // The menu script sees the error window but not yet the screen size; Init sees both.
  Script("menu.lua",
         "menu_w = qgui_get(desktop, PROP_W) window_w = qgui_get(1, PROP_W) "
         "function Init() init_w = qgui_get(desktop, PROP_W) init_h = qgui_get(desktop, PROP_H) end");
  bool hooked = false;
  // The hook runs after Init, since init_w is already 800 inside it.
  scripted->postStartHook = [&] {
    hooked = true;
    EXPECT_EQ(Number("init_w"), 800);
  };
  Start(800, 600);
  EXPECT_TRUE(hooked);
  // The menu body ran before the screen size was applied: it saw width 1024 while Init saw 800.
  EXPECT_EQ(Number("menu_w"), 1024);
  EXPECT_EQ(Number("window_w"), 1024);
  EXPECT_EQ(Number("init_h"), 600);
  EXPECT_EQ(desktop->GetBounds(), (TQGUIRect{0, 0, 800, 600}));
  // Ids -1 and 0 both resolve to the desktop.
  EXPECT_EQ(gui->Registry().Find(-1), desktop);
  EXPECT_EQ(gui->Registry().Find(0), desktop);
}

TEST_F(GuiStartTest, StartingPresentsOneBlackFrameFirst) {
  Script("menu.lua", "function Init() end");
  renderer.quads.clear();
  // Counts are taken before Start so that only the start's own clear and swap are measured.
  int clears = renderer.clears, swaps = renderer.swaps;
  Start();
  EXPECT_EQ(renderer.clears, clears + 1);
  EXPECT_EQ(renderer.swaps, swaps + 1);
  ASSERT_EQ(renderer.quads.size(), 1u);
  const RecordingRenderer::Quad& quad = renderer.quads[0];
  // A single full-screen quad, opaque black, drawn with the white texture.
  EXPECT_EQ((std::array<float, 4>{quad.x, quad.y, quad.w, quad.h}), (std::array<float, 4>{0, 0, 1024, 768}));
  EXPECT_EQ(quad.colour, (std::array<float, 4>{0, 0, 0, 1}));
  EXPECT_EQ(quad.texture, renderer.whiteTexture);
}

TEST_F(GuiStartTest, TheFontListLeavesOutEntriesWithAHash) {
  Script("menu.lua", "function Init() end");
  // Entries containing '#' are dropped; the others keep only the part after the last slash or
  // backslash, so "C:/x/d\"q\\.zqf" becomes ".zqf".
  gui->fontList = {"\\fonts\\a.dff", "\\fonts\\b#c.zqf", "C:/x/d\"q\\.zqf", "e.zqf#"};
  Start();
  EXPECT_EQ(Number("FontListCount"), 2);
  EXPECT_EQ(Show("FontList[1]"), "a.dff");
  EXPECT_EQ(Show("FontList[2]"), ".zqf");
  EXPECT_EQ(Show("FontList[3]"), "nil");
  gui->fontList = {"x/d\"q.zqf"};
  Start();
  // A double quote in a name is kept as it is.
  EXPECT_EQ(Show("FontList[1]"), "d\"q.zqf");
}

TEST_F(GuiStartTest, ASecondStartLeavesNothingOfTheFirst) {
  Image("red.png");
  Script("menu.lua",
         "first = true "
         "function t() end QGUI_register_tick_callback('t') "
         "function Init() "
         "  for i = 1, 3 do local e = qgui_create(0) qgui_set(e, PROP_TEXTURE, 'red.png') qgui_forcetextures(e) end "
         "end");
  bool reset = false;
  scripted->resetHook = [&] { reset = true; };
  Start();
  // Subtracting the three elements Init creates leaves the desktop and the error window's
  // elements.
  size_t windowOnly = Registered() - 3;
  EXPECT_EQ(textures.Entries().size(), 1u);
  // All three elements share one cache entry, so its reference count is 3.
  EXPECT_EQ(textures.Entries()[0].references, 3);
  EXPECT_EQ(lua.tickCallbacks.size(), 1u);
  const GLuint red = textures.Entries()[0].texture;

  Script("menu.lua", "function Init() end");
  gui->reloadRequested = true;
  // Start clears reloadRequested and calls resetHook before loading the new menu.
  Start();
  EXPECT_TRUE(reset);
  EXPECT_FALSE(gui->reloadRequested);
  EXPECT_EQ(Registered(), windowOnly);
  EXPECT_EQ(gui->Registry().Find(0), desktop);
  EXPECT_EQ(gui->Registry().Find(1), scripted->ErrorWindow().Backdrop());
  // The cache entry stays listed but no element references it any more.
  EXPECT_EQ(textures.Entries()[0].references, 0);
  // The image goes, and the font pages the window's captions were measured with.
  EXPECT_EQ(std::count(renderer.deletedTextures.begin(), renderer.deletedTextures.end(), red), 1);
  EXPECT_EQ(Show("first"), "nil");
  EXPECT_TRUE(lua.tickCallbacks.empty());
  // After the reset the Lua state still maps back to this scripted GUI.
  EXPECT_EQ(TQGUI_ScriptedGui::Of(lua.State()), scripted.get());
  EXPECT_TRUE(ReportsFrom("CFE").empty());
}

TEST_F(GuiStartTest, AMissingOrBrokenMenuIsShownAndTheStartGoesOn) {
  Start();
  ASSERT_NE(scripted->ErrorWindow().Backdrop(), nullptr);
  EXPECT_TRUE(scripted->ErrorWindow().Backdrop()->visible);
  // The functions the program calls have defaults, so only the missing file is an error.
  Strings errors = ReportsFrom("CFE");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("LUAError (2): cannot open ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("/lua/menu.lua: No such file or directory Task: <"), std::string::npos) << errors[0];
  // These calls reach the default functions and add no report.
  lua.DoString(
      "FROMAPP_FPSCOUNTER(60) DoFloatingHint('a', 1, 2) HideFloatingHint() "
      "set_Colour(1, PROP_COL1, {red=1, green=2, blue=255, alpha=4})");
  EXPECT_EQ(ReportsFrom("CFE").size(), 1u);
  // Element 1 is the error window's backdrop, so set_Colour writes through to it.
  EXPECT_EQ(Show("qgui_get(1, PROP_COL1).blue"), "255");
  EXPECT_EQ(Number("FontListCount"), 0);

  reports.clear();
  Script("menu.lua", "function Init() end\nx = = 1");
  Start();
  errors = ReportsFrom("CFE");
  ASSERT_EQ(errors.size(), 1u);
  // A syntax error reports code 3; the missing file above reported code 2.
  EXPECT_EQ(errors[0].rfind("LUAError (3): ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("menu.lua:2: unexpected symbol near '='"), std::string::npos) << errors[0];
  EXPECT_EQ(scripted->ErrorWindow().VisibleLog().find(u"LUAError (3)"), 0u);

  // An error in Init after the menu built part of the interface leaves that part.
  reports.clear();
  Script("menu.lua", "function Init() qgui_create(0) error('half way') end");
  Start();
  EXPECT_EQ(ReportsFrom("CFE").size(), 1u);
  // The element qgui_create made before the error stays, next to one other child of the desktop.
  EXPECT_EQ(desktop->Children().size(), 2u);
}

TEST_F(GuiStartTest, IncludedScriptsComeFromTheLuaFolder) {
  // include takes a path relative to lua/ and leaves off the .lua extension.
  Script("menu.lua", "include('parts/more') function Init() end");
  Script("parts/more.lua", "more = qgui_create(0)");
  Start();
  EXPECT_NE(gui->Registry().Find(int32_t(Number("more"))), nullptr);
  EXPECT_TRUE(ReportsFrom("CFE").empty());
}
