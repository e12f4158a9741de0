/*
 * Drives a TZQApp on a headless EGL surface over a scratch data folder, then checks the result
 * through pixels read back, Lua globals, the GUI's element registry and the console lines it
 * collects. The fixture links the build's shaders, fonts and models into the folder when it is
 * built. Each case then writes its own scripts and images, calls StartApp, and feeds frames and
 * input through the app's methods. The GUI and its Lua interpreter exist only from the first Frame
 * on, so most checks come after at least one frame. Surface, app and console are shared by the
 * helpers, and the destructor frees the app before the surface goes.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QGUI/core/Context.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/script/ScriptedGui.h"
#include "QGUI/widgets/Listbox.h"
#include "ScratchFolder.h"
#include "TestImages.h"
#include "app/App.h"
#include "app/UnitListHost.h"
#include "gl/OGL.h"
#include "headless/EglSurface.h"
#include "platform/PlatformServices.h"
#include "platform/Text.h"
#include "script/LuaApi.h"
#include "script/LuaHost.h"

namespace {

using Strings = std::vector<std::string>;
using Pixel = std::array<uint8_t, 3>;
// The surface, the size StartApp passes to Start and At's row arithmetic all use these sizes, so
// changing one without the others misreads pixels.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
// Only RGB is compared because At drops the alpha byte.
constexpr Pixel kRed{255, 0, 0};

// A red panel over the bottom row of models, which lies between window rows 125 and
// 150 (the grid starts 25 pixels above the bottom edge).
const char kRedPanel[] = R"lua(
function Init()
  panel = qgui_create(TYPE_ELEMENT)
  qgui_set(panel, PROP_Y, 100) qgui_set(panel, PROP_W, 200) qgui_set(panel, PROP_H, 50)
  qgui_set(panel, PROP_COL1, 255, 0, 0, 255)
end
function FROMAPP_FPSCOUNTER(fps) end
)lua";

}  // namespace

// The app's frames on a headless context over a data folder whose scripts each case
// writes; shaders, fonts and models are the build's.
class AppGuiGLTest : public ::testing::Test {
 protected:
  AppGuiGLTest() {
    // Links the build's shaders, fonts and models rather than copying them, so each case's folder
    // holds only the scripts and images it writes itself.
    for (const char* shared : {"shaders", "fonts", "GMs"})
      std::filesystem::create_directory_symlink(std::filesystem::path(ZQ_TEST_BIN_DIR) / shared,
                                                folder_.Path() / shared);
  }
  // Resetting the app in the body happens before any member is destroyed, so its GL objects go
  // while the surface's context and the data folder still exist; members alone would remove the
  // folder first, since it is declared last.
  ~AppGuiGLTest() override { app.reset(); }

  // menu.lua is the script whose absence the broken-scripts case reports as its one error. Scripts
  // rewritten after StartApp are picked up by a later reload, as the reload case shows.
  void Script(const std::string& text, const std::string& name = "menu.lua") { folder_.Write("lua/" + name, text); }
  void Image(const std::string& name) {
    // 8 x 8 pixels of four channels gives 256 samples, all 255: an opaque white picture for a
    // texture slot to load.
    std::vector<uint16_t> samples(8 * 8 * 4, 255);
    folder_.Write("interface/" + name, EncodePNG(MakePngSpec(8, 8, PNG_COLOR_TYPE_RGBA, 8, false, samples)));
  }
  // models is passed through TZQApp::Options; every case here keeps the default of 50.
  void StartApp(int models = 50) {
    auto platform = std::make_unique<TPlatformServices>(folder_.Path());
    // Each console line arrives as UTF-16 and is stored as UTF-8, so cases can compare it with
    // plain string literals.
    platform->Console().SetSink([this](std::u16string_view l) { console.push_back(ToUtf8(l)); });
    app = std::make_unique<TZQApp>(TZQApp::Options{models}, std::move(platform));
    // Start binds the app to the fixture's surface at kWidth x kHeight, the size At and Count
    // assume.
    ASSERT_TRUE(app->Start(&surface, kWidth, kHeight));
    // Drops whatever startup printed, so the cases' empty-console checks cover only what happens
    // after the start.
    console.clear();
  }
  static Pixel At(const std::vector<uint8_t>& pixels, int x, int y) {
    // ReadPixels gives rows bottom-up with four bytes each, so window row y is buffer row
    // kHeight-1-y; for (25, 125) that is row 24 and byte (24*200+25)*4 = 19300.
    size_t at = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
  }
  // Reads the whole surface for one pixel; Count reads it once and indexes that copy instead.
  Pixel At(int x, int y) { return At(surface.ReadPixels(), x, y); }
  // Pixels of the band under the panel (window rows 100 to 149) that have `colour`.
  int Count(Pixel colour) {
    std::vector<uint8_t> pixels = surface.ReadPixels();
    int count = 0;
    // Rows 100 to 149 across the full width are 50*200 = 10000 pixels, the figure kWidth*50 in the
    // first case.
    for (int y = 100; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) count += At(pixels, x, y) == colour;
    return count;
  }
  // Wraps the expression in tostring so numbers, booleans and nil all come back as text, e.g.
  // "nil" for an unset global; it overwrites any script global named global_ and pops its read so
  // the Lua stack is left as it was.
  std::string Global(const std::string& expression) {
    lua_State* state = app->Lua()->State();
    app->Lua()->DoString("global_ = tostring(" + expression + ")");
    lua_getglobal(state, "global_");
    std::string value = ArgString(state, -1);
    Pop(state, 1);
    return value;
  }

  // Declared before app, so it is built first and, with the destructor's reset, outlives the app.
  TEglSurface surface{kWidth, kHeight};
  std::unique_ptr<TZQApp> app;
  // Filled by StartApp's sink and emptied there once the app has started.
  Strings console;

 private:
  ScratchFolder folder_{"app-gui"};
};

TEST_F(AppGuiGLTest, TheFirstFrameStartsTheGuiAndItDrawsOverTheModels) {
  Script(kRedPanel);
  StartApp();
  // Start alone runs no script: the desktop exists only after the first frame.
  EXPECT_EQ(app->Gui()->Desktop(), nullptr);
  app->Frame();
  ASSERT_TRUE(app->GuiStarted());
  TQGUI_Desktop* desktop = app->Gui()->Desktop();
  ASSERT_NE(desktop, nullptr);
  // The desktop covers the whole window and is fully transparent, so it hides none of the scene.
  EXPECT_EQ(desktop->GetBounds(), (TQGUIRect{0, 0, kWidth, kHeight}));
  EXPECT_EQ(desktop->col1, (TQGUIColour{0, 0, 0, 0}));
  // Row 60 lies above both the panel and the models' grid, so this pixel shows what the frame
  // clears to.
  const Pixel clear = At(100, 60);
  EXPECT_NE(clear, kRed);
  // Every one of the band's 10000 pixels is red, so the GUI is drawn after the models.
  EXPECT_EQ(Count(kRed), kWidth * 50);

  // With the panel hidden the models show where it was.
  app->Lua()->DoString("qgui_set(panel, PROP_VISIBLE, false)");
  // Hiding takes effect in the next frame's draw.
  app->Frame();
  EXPECT_EQ(Count(kRed), 0);
  // Over 500 band pixels now differ from the clear colour: the models that the panel covered.
  EXPECT_GT(kWidth * 50 - Count(clear), 500);
  EXPECT_EQ(console, Strings{});
  // The whole sequence leaves no GL error pending.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(AppGuiGLTest, ThePhasesDrawTheSceneThenTheGuiAndSwap) {
  Script(kRedPanel);
  StartApp();
  app->Frame();
  // The first Frame starts the GUI; the count is taken after it so that only Present's increment
  // is measured.
  int64_t frames = app->FramesDrawn();
  app->DrawScene();
  // The scene phase alone leaves (25, 125), inside the panel's band, without red.
  EXPECT_NE(At(25, 125), kRed);
  app->DrawGui();
  // DrawGui paints the panel over the scene already in the buffer.
  EXPECT_EQ(At(25, 125), kRed);
  app->Present();
  // Present, not the draw phases, counts the frame.
  EXPECT_EQ(app->FramesDrawn(), frames + 1);
}

TEST_F(AppGuiGLTest, EachFrameHandsTheScriptsTheFrameRateAndRunsTheTickList) {
  // Both hooks count their calls; seconds sums the deltas handed to tick, which Init registers by
  // name.
  Script(R"lua(
    calls = 0 ticks = 0 seconds = 0
    function FROMAPP_FPSCOUNTER(fps) calls = calls + 1 last_fps = fps end
    function tick(delta) ticks = ticks + 1 seconds = seconds + delta end
    function Init() QGUI_register_tick_callback('tick') end
  )lua");
  StartApp();
  // Three frames: each must call the frame-rate hook and the tick list once.
  for (int i = 0; i < 3; ++i) app->Frame();
  EXPECT_EQ(Global("calls"), "3");
  EXPECT_EQ(Global("ticks"), "3");
  // The reported rate is a whole, non-negative number.
  EXPECT_EQ(Global("math.floor(last_fps) == last_fps and last_fps >= 0"), "true");
  // The deltas are non-negative and sum to less than 3 seconds over three frames.
  EXPECT_EQ(Global("seconds >= 0 and seconds < 3"), "true");
  EXPECT_EQ(console, Strings{});
}

TEST_F(AppGuiGLTest, InputReachesTheGuiOnceItRunsAndTheDesktopFollowsTheRenderArea) {
  // The element sits at (10, 10), so mouse callbacks log coordinates relative to it; the key
  // callback is on the desktop.
  Script(R"lua(
    log = {}
    function FROMAPP_FPSCOUNTER() end
    function Init()
      local e = qgui_create(TYPE_ELEMENT)
      qgui_set(e, PROP_X, 10) qgui_set(e, PROP_Y, 10)
      qgui_setcallback(e, CALLBACK_MOUSEMOVE, "log[#log+1] = 'move %x %y'")
      qgui_setcallback(e, CALLBACK_MOUSEDOWN, "log[#log+1] = 'down %b'")
      qgui_setcallback(e, CALLBACK_MOUSECLICK, "log[#log+1] = 'click %b'")
      qgui_setcallback(e, CALLBACK_MOUSEWHEEL, "log[#log+1] = 'wheel %delta'")
      qgui_setcallback(desktop, CALLBACK_KEYPRESS, "log[#log+1] = 'press %k'")
    end
  )lua");
  // No frame yet, so the GUI has not started and nothing up to the Frame call is logged.
  StartApp();
  app->MouseMove(20, 20);
  app->MouseDown(0, 20, 20);
  app->KeyDown(65);
  // The GUI starts here; the earlier move, press and key left no trace in the log.
  app->Frame();
  app->MouseUp(0, 20, 20);  // its down came before the GUI: no click
  app->KeyUp(65);
  // (15, 25) is (5, 15) from the element's corner, the first logged entry.
  app->MouseMove(15, 25);
  app->MouseDown(1, 15, 25);
  // Button 1 pressed and released on the element logs both "down 1" and "click 1".
  app->MouseUp(1, 15, 25);
  app->MouseWheel(-120, 15, 25);
  app->MouseDown(5, 15, 25);  // no such button
  // Only the press of key 37 is logged; key-up and the character 'a' have no callbacks here.
  app->KeyDown(37);
  app->KeyUp(37);
  app->Char(u'a');
  // The log's order is the order of the calls that reached a callback.
  EXPECT_EQ(Global("table.concat(log, ',')"), "move 5 15,down 1,click 1,wheel -120,press 37");

  app->Resize(120, 90);
  // Resize updates the desktop's bounds at once, without a frame.
  EXPECT_EQ(app->Gui()->Desktop()->GetBounds(), (TQGUIRect{0, 0, 120, 90}));
}

TEST_F(AppGuiGLTest, AReloadStartsAFreshGuiFromTheEditedScripts) {
  // dot.png is the 8 x 8 white image that forcetextures loads for the old element.
  Image("dot.png");
  Script(R"lua(
    version = 1
    function FROMAPP_FPSCOUNTER() end
    function Init()
      old = qgui_create(TYPE_ELEMENT) qgui_set(old, PROP_TAG, 1)
      qgui_set(old, PROP_TEXTURE, 'dot.png') qgui_forcetextures(old)
    end
  )lua");
  StartApp();
  app->Frame();
  // Global returns the element id as text; Registry().Find looks it up in the running GUI.
  TQGUI_Element* old = app->Gui()->Registry().Find(std::stoi(Global("old")));
  ASSERT_NE(old, nullptr);
  GLuint texture = old->Slot(SLOT_MAIN).texture;
  // A nonzero name shows the texture was created before the reload.
  ASSERT_NE(texture, 0u);

  // Overwrites menu.lua with a script that sets no version and makes an element tagged 2.
  Script(R"lua(
    function FROMAPP_FPSCOUNTER() end
    function Init() new = qgui_create(TYPE_ELEMENT) qgui_set(new, PROP_TAG, 2) end
  )lua");
  app->Lua()->DoString("qgui_debug(0)");
  // qgui_debug(0) only flags the reload; the GUI is rebuilt in the next frame.
  EXPECT_TRUE(app->Gui()->reloadRequested);
  app->Frame();
  EXPECT_FALSE(app->Gui()->reloadRequested);
  // Only the old script set version, so nil means the interpreter's globals were reset.
  EXPECT_EQ(Global("version"), "nil");
  TQGUI_Element* made = app->Gui()->Registry().Find(std::stoi(Global("new")));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->tag, 2);
  int tagged = 0;
  // Summing tags over every id below the registry's size gives 2 only if the old element, tagged
  // 1, is gone and the new one is present.
  for (int32_t id = 0; id < int32_t(app->Gui()->Registry().Size()); ++id)
    if (TQGUI_Element* e = app->Gui()->Registry().Find(id)) tagged += e->tag;
  EXPECT_EQ(tagged, 2);
  // The old element's texture was deleted with it.
  EXPECT_FALSE(glIsTexture(texture));
  EXPECT_EQ(console, Strings{});
}

// Without an interface script the functions the program calls have defaults: the
// missing file is the one error, and the error window's own buttons work.
TEST_F(AppGuiGLTest, BrokenScriptsAreShownOnceAndTheFramesGoOn) {
  StartApp();  // no menu.lua at all
  for (int i = 0; i < 5; ++i) app->Frame();
  // Every frame is still drawn despite the missing script.
  EXPECT_EQ(app->FramesDrawn(), 5);
  TQGUI_ErrorWindow& window = app->ScriptedGui()->ErrorWindow();
  ASSERT_NE(window.Backdrop(), nullptr);
  EXPECT_TRUE(window.Backdrop()->visible);
  // The visible log opens with the failed load of menu.lua.
  EXPECT_EQ(window.VisibleLog().find(u"LUAError (2): cannot open "), 0u);
  const std::u16string log = window.FullLog();
  // One carriage return in the full log means one entry, the missing-file error.
  EXPECT_EQ(std::count(log.begin(), log.end(), u'\r'), 1);

  // The same error again is counted on its line; one changing every frame reaches the
  // console a few times, then as a count.
  for (int i = 0; i < 3; ++i) app->Lua()->DoString("error('again')");
  // Three identical errors fold into one line with a repeat count.
  EXPECT_NE(window.VisibleLog().find(u"Task: <error('again')> (3 times)"), std::u16string::npos);
  app->Lua()->DoString(
      "n = 0 function changing() n = n + 1 error('tick ' .. n) end "
      "QGUI_register_tick_callback('changing')");
  console.clear();
  // Each frame raises "tick n" with a new n, so no two errors are the same.
  for (int i = 0; i < 30; ++i) app->Frame();
  Strings errors;
  for (const std::string& line : console)
    if (line.rfind("CFE: ", 0) == 0) errors.push_back(line);
  // Thirty distinct errors give at most six console lines starting with "CFE: " and at least one;
  // the rest are only counted.
  ASSERT_LE(errors.size(), 6u) << errors.size();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("tick 1 Task: <tick function changing>"), std::string::npos) << errors[0];
  // Clearing the tick list stops the failing callback so it adds no console lines during the click
  // below.
  app->Lua()->tickCallbacks.clear();

  // Hide, pressed like a user would: its bevel code runs without the script.
  console.clear();
  app->Resize(1024, 768);  // the window's own layout
  // The Hide button is found by id, six after the window's panel.
  TQGUI_Element* hide = app->Gui()->Registry().Find(window.Panel()->id + 6);
  ASSERT_NE(hide, nullptr);
  // Five pixels in from the button's top-left corner, in window coordinates.
  const int32_t x = hide->GetAbsX() + 5, y = hide->GetAbsY() + 5;
  app->MouseMove(x, y);
  app->MouseDown(0, x, y);
  app->MouseUp(0, x, y);
  // After one frame the backdrop must be hidden and nothing must have reached the console.
  app->Frame();
  EXPECT_FALSE(window.Backdrop()->visible);
  EXPECT_EQ(console, Strings{});
}

TEST_F(AppGuiGLTest, TheConsoleRunsLuaInTheGuisInterpreter) {
  Script("function Init() end function FROMAPP_FPSCOUNTER() end");
  StartApp();
  // Before the first frame there is no interpreter: the command is echoed with a "> " prefix and a
  // notice, not run.
  app->RunConsoleCommand("print(1)");
  EXPECT_EQ(console, (Strings{"> print(1)", "The GUI's interpreter starts with the first frame."}));
  app->Frame();
  console.clear();
  // print's values are joined by tabs, nil included.
  app->RunConsoleCommand("print(1 + 1, 'x', nil)");
  // A syntax error goes to the console, naming the command line as its task.
  app->RunConsoleCommand("x = (");
  // Errors from the API's own argument checks also reach the console.
  app->RunConsoleCommand("qgui_create(99)");
  // An assignment prints nothing beyond its echo.
  app->RunConsoleCommand("made = qgui_create(TYPE_ELEMENT)");
  // A bare expression is evaluated and its value printed, as are the "=" and "return" forms below.
  app->RunConsoleCommand("1 + 1");
  app->RunConsoleCommand("=2, 'b'");
  app->RunConsoleCommand("return 42");
  EXPECT_EQ(console,
            (Strings{
                "> print(1 + 1, 'x', nil)",
                "2\tx\tnil",
                "> x = (",
                "LUAError (3): [string \"DoString\"]:1: unexpected symbol near '<eof>' Task: <command line: x = (>",
                "> qgui_create(99)",
                "QGUI_Create: <99> is not a valid TYPE",
                "> made = qgui_create(TYPE_ELEMENT)",
                "> 1 + 1",
                "2",
                "> =2, 'b'",
                "2\tb",
                "> return 42",
                "42",
            }));
  // The command ran in the GUI's interpreter: the element it made is in the registry.
  EXPECT_NE(app->Gui()->Registry().Find(std::stoi(Global("made"))), nullptr);
  // None of the command errors opened the error window.
  EXPECT_FALSE(app->ScriptedGui()->ErrorWindow().Backdrop()->visible);
  // A runaway command is stopped on request, with an error naming it.
  console.clear();
  // The second argument is a callback that calls StopScripts; the loop ends with an error, so the
  // console holds just the echo and that error.
  app->RunConsoleCommand("while true do end", [this] { app->StopScripts(); });
  ASSERT_EQ(console.size(), 2u);
  EXPECT_NE(console[1].find("stopped on request Task: <command line: while true do end>"), std::string::npos)
      << console[1];
  // Script errors after the command go to the error window again.
  app->Lua()->DoString("error('later')");
  // Errors outside console commands go to the error window again.
  EXPECT_TRUE(app->ScriptedGui()->ErrorWindow().Backdrop()->visible);
}

TEST_F(AppGuiGLTest, ClosingFreesTheGuiWhileTheContextIsCurrent) {
  // dot.png gives the element a real texture to watch.
  Image("dot.png");
  Script(R"lua(
    function FROMAPP_FPSCOUNTER() end
    function Init() e = qgui_create(TYPE_ELEMENT) qgui_set(e, PROP_TEXTURE, 'dot.png') qgui_forcetextures(e) end
  )lua");
  StartApp();
  app->Frame();
  GLuint texture = app->Gui()->Registry().Find(std::stoi(Global("e")))->Slot(SLOT_MAIN).texture;
  // The texture exists while the app is open.
  ASSERT_TRUE(glIsTexture(texture));
  // Close frees the GUI and interpreter while the context is still current, so the texture is
  // deleted.
  app->Close();
  EXPECT_EQ(app->Gui(), nullptr);
  EXPECT_EQ(app->Lua(), nullptr);
  EXPECT_FALSE(glIsTexture(texture));
  // After Close, input, console commands and frames must do nothing and raise no GL error.
  app->MouseMove(1, 1);
  app->RunConsoleCommand("print(1)");
  app->Frame();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The models' side colours fill the cells' edges: a unit list 200 pixels wide holds four
// columns of 46 spaced by 3.2, so cells start at x 3 and 52, their backgrounds 2 further.
TEST_F(AppGuiGLTest, AScriptsUnitListShowsTheModelTypesAndAClickSelectsAUnit) {
  Script(R"lua(
    function FROMAPP_FPSCOUNTER() end
    function Init()
      list = qgui_create(TYPE_UNITLIST)
      qgui_set(list, PROP_W, 200) qgui_set(list, PROP_H, 150)
    end
  )lua");
  StartApp();
  // The unit lists exist only once the GUI has started.
  EXPECT_EQ(app->UnitLists(), nullptr);
  std::vector<int> selected;
  // Records each row a click selects.
  app->onUnitSelected = [&](int row) { selected.push_back(row); };
  app->Frame();
  ASSERT_NE(app->UnitLists(), nullptr);
  // side(n) is the side colour of the n-th model type.
  auto side = [&](size_t type) { return app->UnitLists()->SideColour(app->UnitLists()->Types()[type]); };
  ASSERT_GT(app->UnitLists()->Types().size(), 1u);
  // (5, 20) and (54, 20) are the first background pixels of the first two cells, each showing its
  // type's side colour.
  EXPECT_EQ(At(5, 20), side(0));
  EXPECT_EQ(At(54, 20), side(1));

  // x 72 falls inside the second cell, which starts at 52 and is 46 wide.
  app->MouseMove(72, 20);
  app->MouseDown(0, 72, 20);
  app->MouseUp(0, 72, 20);
  // The click selects the first model of the second type.
  EXPECT_EQ(selected, (std::vector<int>{int(app->UnitLists()->Types()[1].models.front())}));

  // A reload's new list is filled too; closing takes the pictures with it.
  app->Lua()->DoString("qgui_debug(0)");
  app->Frame();
  EXPECT_EQ(At(5, 20), side(0));
  // Each type's picture is a GL texture that Close deletes.
  const GLuint picture = app->UnitLists()->Types()[0].picture;
  ASSERT_TRUE(glIsTexture(picture));
  app->Close();
  // Close also drops the unit lists.
  EXPECT_EQ(app->UnitLists(), nullptr);
  EXPECT_FALSE(glIsTexture(picture));
  EXPECT_EQ(console, Strings{});
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(AppGuiGLTest, TenThousandScriptErrorsLeaveBoundedLogsAndTheFramesGoOn) {
  // Each call of the frame-rate hook raises "call n" with a new n, so no error repeats.
  Script("n = 0 function Init() end function FROMAPP_FPSCOUNTER() n = n + 1 error('call ' .. n) end");
  StartApp();
  app->Frame();
  // One frame, 10000 direct calls and three more frames make 10004 errors, the last being "call
  // 10004".
  for (int i = 0; i < 10000; ++i) app->Lua()->DoString("FROMAPP_FPSCOUNTER()");
  for (int i = 0; i < 3; ++i) app->Frame();
  // The frames go on: one plus three.
  EXPECT_EQ(app->FramesDrawn(), 4);
  TQGUI_ErrorWindow& window = app->ScriptedGui()->ErrorWindow();
  const std::u16string full = window.FullLog();
  // The full log keeps kMaxErrors entries out of 10004, the newest among them.
  EXPECT_EQ(size_t(std::count(full.begin(), full.end(), u'\r')), TQGUI_ErrorWindow::kMaxErrors);
  EXPECT_NE(full.find(u"call 10004"), std::u16string::npos);
  auto* log = dynamic_cast<TQGUI_Listbox*>(window.Log());
  ASSERT_NE(log, nullptr);
  // The error window's listbox is bounded the same way.
  EXPECT_EQ(log->items.size(), TQGUI_ErrorWindow::kMaxErrors);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The frame's stages add up to no more than the frame, the GUI's stages are close to
// nothing without an interface and grow with one, and scripts read the same figures.
TEST_F(AppGuiGLTest, TheFrameSplitsIntoStagesThatScriptsRead) {
  Script("function Init() end function FROMAPP_FPSCOUNTER() end");
  StartApp();
  const TFrameStages& stages = app->Stages();
  // Six named stages in this order; kGuiScripts and kGuiDraw index the same list.
  ASSERT_EQ(stages.Names(), (Strings{"startup", "scene", "scene_draw", "gui_scripts", "gui_draw", "present"}));
  // Runs 21 frames, checking each time that the stages sum to no more than the frame, and returns
  // the median of the GUI's two stages: nth_element puts the 11th smallest at index 10.
  auto guiMedian = [&] {
    std::vector<double> gui;
    for (int i = 0; i < 21; ++i) {
      app->Frame();
      double sum = 0;
      for (double ms : stages.CpuMs()) sum += ms;
      // The 1e-9 ms margin allows for rounding in the sum of doubles.
      EXPECT_LE(sum, stages.FrameMs() + 1e-9);
      gui.push_back(stages.CpuMs()[TZQApp::kGuiScripts] + stages.CpuMs()[TZQApp::kGuiDraw]);
    }
    std::nth_element(gui.begin(), gui.begin() + 10, gui.end());
    return gui[10];
  };
  const double empty = guiMedian();
  // 300 labels and a frame-rate hook that loops 2000 times give the GUI stages real work.
  app->Lua()->DoString(R"lua(
    for i = 0, 299 do
      local l = qgui_create(TYPE_LABEL)
      qgui_set(l, PROP_X, i % 10 * 20) qgui_set(l, PROP_Y, math.floor(i / 10) * 5)
      qgui_set(l, PROP_W, 20) qgui_set(l, PROP_H, 12) qgui_set(l, PROP_TEXT, "Stage " .. i)
    end
    function FROMAPP_FPSCOUNTER(fps) for i = 1, 2000 do local s = tostring(fps + i) end end
  )lua");
  // Under that load the GUI's median is more than five times the empty one.
  EXPECT_LT(empty * 5, guiMedian());
  // GPU figures are checked only when the stages report them available.
  if (stages.GpuAvailable()) {
    for (double ms : stages.GpuMs()) EXPECT_GE(ms, 0);
  }

  // Scripts see the same six stages as a table.
  EXPECT_EQ(Global("#QGUI_framestages()"), "6");
  // Lua counts from 1, so entry 5 is the fifth stage, gui_draw.
  EXPECT_EQ(Global("QGUI_framestages()[5].name"), "gui_draw");
  const std::string figures =
      "local t = QGUI_framestages() local sum = 0 "
      "for _, s in ipairs(t) do sum = sum + s.cpu_ms end ";
  // The Lua-side stage sum must fit the frame too, and gpu and a per-stage gpu_ms appear together.
  app->Lua()->DoString(figures + "fits = sum <= t.frame_ms and t.frame_ms > 0 gpu = t.gpu and t[5].gpu_ms ~= nil");
  EXPECT_EQ(Global("fits"), "true");
  EXPECT_EQ(Global("gpu"), stages.GpuAvailable() ? "true" : "false");
  app->SetStageTiming(false);
  // With timing off the function returns no values at all.
  EXPECT_EQ(Global("select('#', QGUI_framestages())"), "0");
  EXPECT_EQ(console, Strings{});
}
