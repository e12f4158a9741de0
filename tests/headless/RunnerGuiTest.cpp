// The headless runner end to end: a data folder with its own interface script, an event
// file of clicks, wheel turns and keys, and the callbacks' prints read from its output.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RunHeadless.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// One 80 × 40 element at (100,100) takes the keyboard focus on mouse down and prints its click,
// double-click, wheel and key data. The desktop prints its own key and click events, so the output
// shows which element received each event.
const char kButtonScript[] = R"lua(
function FROMAPP_FPSCOUNTER() end
function Init()
  local b = qgui_create(TYPE_ELEMENT)
  qgui_set(b, PROP_X, 100) qgui_set(b, PROP_Y, 100) qgui_set(b, PROP_W, 80) qgui_set(b, PROP_H, 40)
  qgui_setcallback(b, CALLBACK_MOUSEDOWN, "qgui_setkeyboardfocus(%id)")
  qgui_setcallback(b, CALLBACK_MOUSECLICK, "print('click %b %x %y')")
  qgui_setcallback(b, CALLBACK_MOUSEDBLCLICK, "print('double %b')")
  qgui_setcallback(b, CALLBACK_MOUSEWHEEL, "print('wheel %delta')")
  qgui_setcallback(b, CALLBACK_KEYPRESS, "print('focused press %k')")
  qgui_setcallback(desktop, CALLBACK_KEYDOWN, "print('keydown %k')")
  qgui_setcallback(desktop, CALLBACK_KEYPRESS, "print('press %k')")
  qgui_setcallback(desktop, CALLBACK_MOUSECLICK, "print('desktop click')")
end
)lua";

// A click at (120,120) is reported relative to the element as (20,20). The second click, one frame
// later, reports as a double. The frame-0 events produce no output.
const char kEvents[] = R"lua(
0 move 120 120     # before the first frame: the GUI is not there yet
0 down 0 120 120
0 up 0 120 120
1 move 120 120
1 down 0 120 120
1 up 0 120 120
2 down 0 120 120
2 up 0 120 120
3 wheel -120 120 120
4 keydown 72
4 char 104
4 keyup 72
5 keydown 73
5 keydown 73       # auto-repeat: one more down, one press
5 keyup 73
)lua";

// Everything the hardened toolkit refuses or computes on safely, from one interface.
const char kHostileScript[] = R"lua(
local frames = 0
function FROMAPP_FPSCOUNTER()
  frames = frames + 1
  error(frames % 2 == 0 and 'even' or 'odd')
end
function grow()
  n = (n or 0) + 1
  _G['grow' .. n] = grow
  QGUI_register_tick_callback('grow' .. n)
end
function alive() print('alive ' .. frames) end
function Init()
  for _, kind in ipairs({TYPE_EDIT, TYPE_LABEL}) do
    local e = qgui_create(kind)
    qgui_set(e, PROP_W, 100) qgui_set(e, PROP_H, 20) qgui_set(e, PROP_SCISSOR, true)
    qgui_set(e, PROP_SCISSOR_BORDER, 2^31 - 1)
  end
  local c = qgui_create(TYPE_CUSTOMLISTBOX)
  qgui_set(c, PROP_Y, 10) qgui_set(c, PROP_ITEMHEIGHT, 2^31 - 1)
  QGUI_customlistbox_additem(c, 'a') QGUI_customlistbox_additem(c, 'b')
  local l = qgui_create(TYPE_LABEL)
  qgui_set(l, PROP_FONT_CHARGAP, 65535) qgui_set(l, PROP_AUTOSIZE, true)
  qgui_set(l, PROP_TEXT, string.rep('w', 100000))
  runstring(string.dump(function() end))
  local n = 0
  local function fill(size) while true do n = n + 1 hog = {hog, string.rep('x', size) .. n} end end
  for _, size in ipairs({2^20, 2^12, 2^6, 1}) do pcall(fill, size) end
  hog = nil
  QGUI_register_tick_callback('grow')
  QGUI_register_tick_callback('alive')
end
)lua";

// The lines of `output` that the test's callbacks printed, in order.
std::vector<std::string> Printed(const std::string& output) {
  // Walks the output only through lines that end in '\n'. It keeps each line that starts with a
  // listed word or with "focused " plus that word, in output order.
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = output.substr(start, end - start);
    for (const char* word : {"click", "double", "wheel", "keydown", "press", "bye", "desktop", "alive"})
      if (line.rfind(word, 0) == 0 || line.rfind(std::string("focused ") + word, 0) == 0) {
        lines.push_back(line);
        break;
      }
  }
  return lines;
}

// Links the built shaders and fonts into the scratch data folder, so each test only has to write
// lua/menu.lua and any event file.
class RunnerGuiTest : public ::testing::Test {
 protected:
  RunnerGuiTest() {
    for (const char* shared : {"shaders", "fonts"})
      fs::create_directory_symlink(fs::path(ZQ_TEST_BIN_DIR) / shared, folder.Path() / shared);
  }
  std::string Arguments(const std::string& more) {
    // No models and a 320 × 240 window keep each run small, and the caller appends the frame
    // count, events and other options.
    return "--data " + folder.Path().string() + " --models 0 --size 320x240 " + more;
  }

  ScratchFolder folder{"runner-gui"};
};

}  // namespace

TEST_F(RunnerGuiTest, EventsClickDoubleClickTurnTheWheelAndPressKeys) {
  folder.Write("lua/menu.lua", kButtonScript);
  fs::path events = folder.Write("events.txt", kEvents);
  HeadlessResult r = RunHeadless(Arguments("--frames 8 --events " + events.string()));
  ASSERT_EQ(r.status, 0) << r.output;
  // The key press prints code 72, not the char 104, and the element's focused press comes before
  // the desktop's. "desktop click" never appears, so the element's click does not reach the
  // desktop.
  EXPECT_EQ(Printed(r.output),
            (std::vector<std::string>{"click 0 20 20", "double 0", "wheel -120", "keydown 72", "focused press 72",
                                      "press 72", "keydown 73", "keydown 73", "focused press 73", "press 73"}))
      << r.output;
}

// qgui_debug(1) during Init stops the run. The status is still 0, and no "frames=" statistics line
// appears even though --stats was given.
TEST_F(RunnerGuiTest, TheErrorWindowsCloseCommandEndsTheRunAtOnce) {
  folder.Write("lua/menu.lua", "function Init() print('bye') qgui_debug(1) end");
  HeadlessResult r = RunHeadless(Arguments("--frames 50 --stats"));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Printed(r.output), (std::vector<std::string>{"bye"}));
  EXPECT_EQ(r.output.find("frames="), std::string::npos) << r.output;
}

// The run must complete all 12 frames, and alive must still print after Init filled the heap. The
// binary-chunk refusal and the tick-function limit must appear once each, and the alternating odd
// and even errors must each appear once.
TEST_F(RunnerGuiTest, AHostileInterfaceNeitherStopsTheRunNorTheScripts) {
  folder.Write("lua/menu.lua", kHostileScript);
  HeadlessResult r = RunHeadless(Arguments("--frames 12 --stats"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("frames=12 "), std::string::npos) << r.output;
  const std::vector<std::string> printed = Printed(r.output);
  ASSERT_FALSE(printed.empty()) << r.output;
  EXPECT_EQ(printed.back(), "alive 12") << "scripts still run once the heap was filled";
  // Counts non-overlapping occurrences by moving past each match.
  auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = 0; (at = r.output.find(text, at)) != std::string::npos; at += text.size()) ++n;
    return n;
  };
  EXPECT_EQ(count("binary chunks are not accepted"), 1u) << r.output;
  EXPECT_EQ(count("more than 1024 tick functions"), 1u) << r.output;
  EXPECT_EQ(count(": odd Task:"), 1u) << "alternating errors reach the console once each";
  EXPECT_EQ(count(": even Task:"), 1u);
}

namespace {

// The screenshot's pixels as RGBA, top row first; empty when it cannot be read.
std::vector<uint8_t> ReadRgba(const fs::path& path, int& width, int& height) {
  // Uses the simplified libpng API. The format is set after begin_read so that finish_read
  // converts to RGBA, and a row stride of 0 means rows are packed with no padding. On failure,
  // width and height are left as the caller set them.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = int(image.width);
  height = int(image.height);
  return pixels;
}

// Pixels brighter than mid-grey in the rectangle.
int BrightIn(const std::vector<uint8_t>& rgba, int width, int x0, int y0, int w, int h) {
  // Counts by the red channel only, and the rectangle must lie inside the picture, since no bounds
  // are checked.
  int bright = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) bright += rgba[(size_t(y) * width + x) * 4] > 128;
  return bright;
}

// A progress bar covers 20 to 100 and starts at 60. An element's click callback never ends, and
// any key down opens the debug window. A translucent panel has alpha 140, and two labels sit at y
// 50 and y 90, the first with empty text and the second with text the font lacks.
const char kWidgets[] = R"lua(
function Init()
  local bar = qgui_create(TYPE_PROGRESSBAR)
  qgui_set(bar, PROP_X, 100) qgui_set(bar, PROP_Y, 100) qgui_set(bar, PROP_W, 100) qgui_set(bar, PROP_H, 20)
  qgui_set(bar, PROP_MINMAX, 20, 100) qgui_set(bar, PROP_PROGRESS, 60)
  qgui_setcallback(bar, CALLBACK_PROGRESS, "print('progress %p')")
  local spin = qgui_create(TYPE_ELEMENT)
  qgui_set(spin, PROP_X, 10) qgui_set(spin, PROP_Y, 200) qgui_set(spin, PROP_W, 40) qgui_set(spin, PROP_H, 30)
  qgui_setcallback(spin, CALLBACK_MOUSECLICK, "while true do end")
  qgui_setcallback(desktop, CALLBACK_KEYDOWN, "qgui_debug(2)")
  local glass = qgui_create(TYPE_ELEMENT)
  qgui_set(glass, PROP_X, 220) qgui_set(glass, PROP_Y, 10) qgui_set(glass, PROP_W, 90) qgui_set(glass, PROP_H, 90)
  qgui_set(glass, PROP_COL1, 200, 220, 255, 140)
  for i, text in ipairs({"", "\230\151\165\230\156\172"}) do
    local label = qgui_create(TYPE_LABEL)
    qgui_set(label, PROP_X, 10) qgui_set(label, PROP_Y, 10 + 40 * i) qgui_set(label, PROP_W, 80)
    qgui_set(label, PROP_COL1, 0, 0, 0, 0) qgui_set(label, PROP_FONT_COL, 255, 255, 255, 255)
    qgui_set(label, PROP_FONT_NAME, "Tahoma_70_Fixed_16_2.DFF;0.29;0.1;0.6;2")
    qgui_set(label, PROP_TEXT, text)
  end
end
)lua";

// A drag leaving the bar to the left, a click on an element whose code never ends, and
// a key that hides the error window it brought up.
const char kWidgetEvents[] = R"lua(
1 move 150 110
1 down 0 150 110
2 move -40 300
3 up 0 -40 300
4 move 20 210
4 down 0 20 210
4 up 0 20 210
5 keydown 72
5 keyup 72
)lua";

}  // namespace

// The program's own defaults stand in for a script that does not load; what is left
// of the window's errors is the script's one.
TEST_F(RunnerGuiTest, WidgetsDragRunawayCodeStopsAndTheScreenshotIsOpaque) {
  // Dragging the bar to x = −40 pins it at its minimum. The output must therefore end its progress
  // prints with "progress 20" and print none after that.
  folder.Write("lua/menu.lua", kWidgets);
  fs::path events = folder.Write("events.txt", kWidgetEvents);
  fs::path shot = folder.Path() / "shot.png";
  HeadlessResult r =
      RunHeadless(Arguments("--frames 8 --stats --events " + events.string() + " --screenshot " + shot.string()));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("frames=8 "), std::string::npos) << r.output;
  EXPECT_NE(r.output.rfind("progress 20\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("progress ", r.output.rfind("progress 20\n") + 1), std::string::npos) << r.output;
  // The endless click callback is stopped after its instruction budget, and the message names the
  // element and the callback text.
  EXPECT_NE(r.output.find("ran past its budget of 50 million Lua instructions and was stopped Task: <element "),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("CALLBACK_MOUSECLICK: while true do end>"), std::string::npos) << r.output;

  int width = 0, height = 0;
  std::vector<uint8_t> rgba = ReadRgba(shot, width, height);
  ASSERT_EQ(width, 320);
  ASSERT_EQ(height, 240);
  size_t translucent = 0;
  // Every pixel's alpha must be 255 even under the panel with alpha 140.
  for (size_t i = 3; i < rgba.size(); i += 4) translucent += rgba[i] != 255;
  EXPECT_EQ(translucent, 0u);
  // Rows are top first, so (260,50) lies inside the panel spanning x 220 to 310 and y 10 to 100,
  // whose colour has a red of 200.
  EXPECT_GT(rgba[(size_t(50) * width + 260) * 4], 100) << "the glass panel is drawn";
  // Characters the font lacks still show, as replacement glyphs.
  EXPECT_EQ(BrightIn(rgba, width, 10, 50, 80, 30), 0);
  // The empty label at y 50 shows nothing, while the label at y 90 shows its replacement glyphs.
  EXPECT_GT(BrightIn(rgba, width, 10, 90, 80, 30), 20);
}

TEST_F(RunnerGuiTest, WithoutALoadableScriptTheErrorWindowsButtonsStillWork) {
  // The script is a syntax error, so menu.lua never loads.
  folder.Write("lua/menu.lua", "x = = 1");
  // "Reload QGUI", the first button: its press sinks the bevel through set_Colour.
  fs::path events = folder.Write("events.txt", "2 move 100 690\n2 down 0 100 690\n3 up 0 100 690\n");
  HeadlessResult r =
      RunHeadless("--data " + folder.Path().string() + " --models 0 --frames 30 --events " + events.string());
  ASSERT_EQ(r.status, 0) << r.output;
  size_t errors = 0;
  for (size_t at = 0; (at = r.output.find("LUAError", at)) != std::string::npos; ++at) ++errors;
  // One LUAError comes from the start and one from the reload that the button press triggers, and
  // no set_Colour error may appear.
  EXPECT_EQ(errors, 2u) << "the start's, then the reload's the button made\n" << r.output;
  EXPECT_NE(r.output.find("menu.lua:1: unexpected symbol near '='"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("set_Colour"), std::string::npos) << r.output;
}

namespace {

// The shipped interface, checked at the runner's size and at sizes the script gives the
// desktop: every panel inside it and none over another. A panel dragged by its title
// then stays where it was put, moved only as far as a smaller desktop needs.
const char kFitScript[] = R"lua(
include("shipped")
local function apart(a, b)
  return a.x + a.w <= b.x or b.x + b.w <= a.x or a.y + a.h <= b.y or b.y + b.h <= a.y
end
local function fit()
  local W, H = qgui_get(desktop, PROP_W), qgui_get(desktop, PROP_H)
  local shown = {toolbar = ui.toolbar}
  for name, p in pairs(gallery.panels) do shown[name] = p.id end
  local rects, faults = {}, ""
  for name, id in pairs(shown) do
    local r = {x = qgui_get(id, PROP_X), y = qgui_get(id, PROP_Y), w = qgui_get(id, PROP_W), h = qgui_get(id, PROP_H)}
    if r.x < 0 or r.y < 0 or r.x + r.w > W or r.y + r.h > H then faults = faults .. " " .. name .. " outside" end
    for other, o in pairs(rects) do
      if not apart(r, o) then faults = faults .. " " .. name .. " over " .. other end
    end
    rects[name] = r
  end
  print("fit " .. W .. "x" .. H .. faults)
end
local function where()
  print("frame at " .. qgui_get(ui.frame, PROP_X) .. "," .. qgui_get(ui.frame, PROP_Y))
end
local function size(w, h)
  return function() qgui_set(desktop, PROP_W, w) qgui_set(desktop, PROP_H, h) end
end
local plan = {[3] = fit, [4] = size(1024, 768), [6] = fit, [7] = size(1600, 1200), [9] = fit,
              [10] = size(828, 602), [12] = fit, [20] = size(1024, 768), [22] = where,
              [23] = size(300, 200), [25] = where}
local ticks = 0
function checkFit()
  ticks = ticks + 1
  if plan[ticks] then plan[ticks]() end
end
local start = Init
function Init()
  start()
  QGUI_register_tick_callback("checkFit")
end
)lua";

}  // namespace

TEST_F(RunnerGuiTest, TheShippedGalleryFitsTheWindowAndKeepsADraggedPanel) {
  const fs::path bin(ZQ_TEST_BIN_DIR);
  // The shipped menu is linked as lua/shipped.lua, and kFitScript includes it and then wraps its
  // Init.
  folder.Link("interface", bin / "interface");
  folder.Link("lua/gallery", bin / "lua" / "gallery");
  folder.Link("lua/shipped.lua", bin / "lua" / "menu.lua");
  folder.Write("lua/menu.lua", kFitScript);
  // The frame panel's title dragged 100 pixels right and down.
  fs::path events = folder.Write("events.txt", "14 move 60 15\n14 down 0 60 15\n15 move 160 115\n16 up 0 160 115\n");
  HeadlessResult r = RunHeadless("--data " + folder.Path().string() +
                                 " --models 0 --size 849x609 --frames 28 --events " + events.string());
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<std::string> printed;
  // Reads the line after each '\n', so the output's first line is never checked.
  for (size_t at = 0; (at = r.output.find('\n', at)) != std::string::npos; ++at) {
    std::string line = r.output.substr(at + 1, r.output.find('\n', at + 1) - at - 1);
    if (line.rfind("fit ", 0) == 0 || line.rfind("frame at ", 0) == 0) printed.push_back(line);
  }
  // At 300 × 200 the dragged panel moves only as far as needed, to (54,0).
  EXPECT_EQ(printed, (std::vector<std::string>{"fit 849x609", "fit 1024x768", "fit 1600x1200", "fit 828x602",
                                               "frame at 108,108", "frame at 54,0"}))
      << r.output;
}
