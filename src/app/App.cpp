/*
 * Runs the program's GL life cycle and its frame. Start builds the GL object, the model scene and
 * the GUI's modules, context and scripted GUI. Each Frame then starts the GUI when due, runs the
 * scripts, draws the scene and then the GUI, and swaps. Objects that hold GL resources are made
 * after the GL object and freed before it, the GUI parts in reverse order of creation. Script work
 * and input run inside Contained, so a failed allocation loses only that step.
 */
#include "app/App.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <sstream>
#include <stdexcept>

#include "QGUI/core/Context.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/core/Modules.h"
#include "QGUI/script/ScriptedGui.h"
#include "app/AppScripting.h"
#include "app/CommandLine.h"
#include "app/PngWriter.h"
#include "app/Scene.h"
#include "app/UnitListHost.h"
#include "font/FontManager.h"
#include "gl/FramePixels.h"
#include "gl/OGL.h"
#include "model/PlacedModel.h"
#include "platform/Clock.h"
#include "script/LuaHost.h"

namespace {
constexpr double kNearPlane = 0.1;
constexpr double kFarPlane = 40000.0;
constexpr double kFieldOfView = 45.0;
// Example of the still clock: frame 90 reads 90 * 1000 / 60 = 1500 ms.
constexpr int kStillFps = 60;

// Work the GUI does for scripts and input: a failed allocation there (a script asking for
// more than the machine has) drops that work with a console line, never ends the program.
template <class Work>
void Contained(const TPlatformServices& platform, const char* what, Work&& work) {
  // Only std::bad_alloc is caught; any other exception still reaches the caller.
  try {
    work();
  } catch (const std::bad_alloc&) {
    platform.ConsoleWrite(std::string("Out of memory: ") + what + " was dropped");
  }
}

// The order of these names must match TStage, because a stage's enum value indexes its name.
std::vector<std::string> StageNames() {
  return {"startup", "scene", "scene_draw", "gui_scripts", "gui_draw", "present"};
}
}  // namespace

TZQApp::TZQApp() : TZQApp(Options{}) {}

TZQApp::TZQApp(Options options) : TZQApp(options, std::make_unique<TPlatformServices>()) {}

TZQApp::TZQApp(Options options, std::unique_ptr<TPlatformServices> platform)
    : options_(options), platform_(std::move(platform)), stages_(StageNames()) {}

TZQApp::~TZQApp() { FreeGui(); }

TLUA* TZQApp::Lua() const { return modules_ ? &modules_->lua : nullptr; }

bool TZQApp::Ready() const { return !closed_ && ogl_ && ogl_->Initialised(); }

// The GUI, the scene and the stage queries are torn down before the GL object is replaced, since
// each holds resources of the old context.
bool TZQApp::Start(IGLSurface* surface, int width, int height) {
  FreeGui();
  scene_.reset();
  stages_.DetachGpu();
  ogl_.reset();
  ogl_ = std::make_unique<TOGL>(*platform_, frameTimer_, kNearPlane, kFarPlane, kFieldOfView);
  try {
    ogl_->Init(surface, TPixelFormatRequest::Default(), width, height, 0);
  } catch (const std::exception& e) {
    platform_->ShowMessageBox("Error", e.what());
    return false;
  }
  ogl_->SetVSync(false);
  // The GPU timer queries need the context, so they attach only after Init has succeeded.
  stages_.AttachGpu();
  scene_ = std::make_unique<TModelScene>(*platform_, ogl_.get());
  if (options_.everyModelOnScreen) scene_->SetLayout(TModelScene::TLayout::Screen);
  if (options_.still) scene_->SetSeed(kStillFps);
  scene_->Start(options_.models);
  platform_->ConsoleWrite("Vendor: " + GLString(GL_VENDOR));
  platform_->ConsoleWrite("Renderer: " + GLString(GL_RENDERER));
  platform_->ConsoleWrite("Version: " + GLString(GL_VERSION));
  platform_->ConsoleWrite("");
  platform_->ConsoleWrite("Resolution: " + std::to_string(ogl_->Width()) + "x" + std::to_string(ogl_->Height()));
  CreateGui();
  return true;
}

// Copies the modules' services and overrides some of them before the context takes the copy.
// Resetting guiStarted_ makes the next Frame start the scripts.
void TZQApp::CreateGui() {
  modules_ = std::make_unique<TQGUI_Modules>(ogl_.get(), *platform_);
  InstallScriptHooks(modules_->lua, *platform_);
  TQGUI_Services services = modules_->Services();
  services.frameDelta = [this] { return FrameSeconds(); };
  // Still pictures leave out what the frame measured, which differs from run to run.
  services.frameStages = options_.still ? nullptr : &stages_;
  // Only still runs swap the tick source; otherwise the modules' own tick count stays in place.
  if (options_.still) services.tickCount = [this] { return NowMs(); };
  gui_ = std::make_unique<TQGUI_Context>(services);
  scripted_ = std::make_unique<TQGUI_ScriptedGui>(*gui_, modules_->lua);
  guiStarted_ = false;
}

// Frees in reverse order of creation, with the unit-list host first, so nothing outlives what it
// refers to.
void TZQApp::FreeGui() {
  unitLists_.reset();
  scripted_.reset();
  gui_.reset();
  modules_.reset();
}

void TZQApp::Frame() {
  if (!Ready()) return;
  stages_.BeginFrame();
  stages_.Begin(kStartup);
  // UploadPalettes runs before kGuiScripts begins, so its time counts to kStartup.
  Contained(*platform_, "starting the GUI", [this] { StartGuiIfDue(); });
  scene_->UploadPalettes();
  stages_.Begin(kGuiScripts);
  Contained(*platform_, "the frame's scripts", [this] { RunFrameScripts(); });
  DrawScene();
  Contained(*platform_, "drawing the GUI", [this] { DrawGui(); });
  Present();
  stages_.EndFrame();
}

// The first frame starts the GUI; later ones restart it when it asked for a reload
// (the error window's "Reload QGUI"), so edited scripts show without a restart.
void TZQApp::StartGuiIfDue() {
  if (!guiStarted_) {
    // The flag is set before StartGui runs, so a start that throws is not retried every frame;
    // only a reload request retries it.
    guiStarted_ = true;
    // A blank frame is cleared and swapped before the scripts load.
    ogl_->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ogl_->Swap();
    StartGui();
  } else if (gui_->reloadRequested) {
    StartGui();
  }
}

// Each start gets a fresh unit-list host, so no list of the tree before is remembered.
void TZQApp::StartGui() {
  // The old host is destroyed before the new one is made, so the two never exist at once.
  unitLists_.reset();
  unitLists_ = std::make_unique<TUnitListHost>(*gui_, *scene_, ogl_.get());
  unitLists_->onSelect = [this](int row) {
    // onUnitSelected is checked on each pick, so the shell may set it after the GUI starts.
    if (onUnitSelected) onUnitSelected(row);
  };
  scripted_->Start(kGuiScreenWidth, kGuiScreenHeight, false);
  PublishModelTypes();
  gui_->Resize(ogl_->Width(), ogl_->Height());
  if (TQGUI_Desktop* desktop = gui_->Desktop()) desktop->col1 = {0, 0, 0, 0};
  // The next frame's delta runs from here, not from before the scripts loaded.
  frameTimer_.Reset();
}

// Scripts read the model types from the first frame on; Init runs before they are known.
void TZQApp::PublishModelTypes() {
  // Builds a Lua table literal, for example ModelTypes = {{name = "…", count = 3},}. Lua accepts
  // the trailing comma.
  std::string code = "ModelTypes = {";
  for (const TUnitListHost::Type& type : unitLists_->Types())
    code += "{name = " + TLUA::QuoteWideString(type.name) + ", count = " + std::to_string(type.models.size()) + "},";
  modules_->lua.DoString(code + "}");
}

void TZQApp::RunFrameScripts() {
  TLUA& lua = modules_->lua;
  // Scripts receive the frame rate as a plain call, passed as a decimal literal.
  lua.DoString("FROMAPP_FPSCOUNTER(" + std::to_string(FramesPerSecond()) + ")");
  lua.RunTickCallbacks(FrameSeconds());
}

// In still mode the count is frames_ * 1000 / 60, truncated, so frames 1, 2 and 3 read 16, 33 and
// 50 ms.
uint32_t TZQApp::NowMs() const { return options_.still ? uint32_t(frames_ * 1000 / kStillFps) : TickCount(); }

int TZQApp::FramesPerSecond() const { return options_.still ? kStillFps : int(frameTimer_.FramesPerSecond()); }

double TZQApp::FrameSeconds() const { return options_.still ? 1.0 / kStillFps : double(frameTimer_.Delta()); }

void TZQApp::DrawScene() {
  if (!Ready()) return;
  TOGL& gl = *ogl_;
  // The clear counts to the scene: filing binds the model program with the 2-D matrices.
  stages_.Begin(kScene);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.SetBlend(true);
  gl.SetOrtho2D(0, 0);
  gl.SetDepthTest(true, GL_LEQUAL);
  // The models are filed against the current time before the separate kSceneDraw stage draws them.
  scene_->File(NowMs());
  stages_.Begin(kSceneDraw);
  scene_->DrawFiled();
}

void TZQApp::DrawGui() {
  if (!Ready()) return;
  TOGL& gl = *ogl_;
  stages_.Begin(kGuiDraw);
  gl.Begin2D(0, 0);
  gl.SetQuadType(QT_Textured);
  gl.SetColour3(1, 1, 1);
  gui_->Render();
  // Flushes the quads still batched after Render, so they reach the frame before Present swaps.
  gl.FlushQuads();
}

void TZQApp::Present() {
  if (!Ready()) return;
  TOGL& gl = *ogl_;
  stages_.Begin(kPresent);
  gl.Set3D();
  gl.SetBlend(false);
  gl.Swap();
  // Only Present counts frames, so a screenshot also advances the still clock by one frame.
  ++frames_;
}

void TZQApp::Resize(int width, int height) {
  if (!Ready()) return;
  ogl_->Resize(width, height);
  gui_->Resize(ogl_->Width(), ogl_->Height());
}

bool TZQApp::SaveScreenshot(const std::string& path, std::string& error) {
  if (!Ready()) {
    error = "nothing is drawn yet";
    return false;
  }
  // A frame of its own, so the stages' timers open and close as in any other.
  stages_.BeginFrame();
  DrawScene();
  DrawGui();
  // The pixels are read after drawing and before the swap, while the back buffer still holds this
  // frame.
  std::vector<uint8_t> pixels = ReadFramePixels(ogl_->Width(), ogl_->Height());
  Present();
  stages_.EndFrame();
  return WritePngBottomUp(path, ogl_->Width(), ogl_->Height(), pixels, error);
}

void TZQApp::Close() {
  // closed_ is never cleared, so Ready stays false from here on, even if Start runs again.
  closed_ = true;
  if (scene_) scene_->Close();
  FreeGui();
}

void TZQApp::RunConsoleCommand(const std::string& line, const std::function<void()>& whileRunning) {
  platform_->ConsoleWrite("> " + line);
  // modules_ is null before Start and after Close.
  if (!modules_ || !modules_->lua.IsOpen()) {
    platform_->ConsoleWrite("The GUI's interpreter starts with the first frame.");
    return;
  }
  TLUA& lua = modules_->lua;
  // The GUI's error handler is moved aside while the command runs and then restored. The run
  // budget and the whileRunning callback get the same treatment.
  TLUA::ErrorHandlerProc guiHandler = std::move(lua.errorHandler);
  lua.errorHandler = [this](const std::string& message) { platform_->ConsoleWrite(message); };
  lua.runBudget = kCommandBudget;
  lua.whileRunning = whileRunning;
  lua.DoString(CommandChunk(lua.State(), line), "command line: " + line, PrintResults);
  lua.whileRunning = nullptr;
  lua.runBudget = TLUA::kRunBudget;
  lua.errorHandler = std::move(guiHandler);
}

void TZQApp::StopScripts() {
  if (modules_) modules_->lua.Stop();
}

const std::vector<std::string>& TZQApp::UnitRows() const {
  // A static empty list lets the returned reference stay valid when there is no scene.
  static const std::vector<std::string> none;
  return scene_ ? scene_->UnitRows() : none;
}

void TZQApp::ApplyUnitSideColour(int row, uint8_t red, uint8_t green, uint8_t blue) {
  if (scene_) scene_->ApplyUnitSideColour(row, {red, green, blue});
}

std::array<uint8_t, 3> TZQApp::UnitSideColour(int row) const {
  // The row is bounds-checked against the model count before the palette is read.
  if (!scene_ || row < 0 || static_cast<size_t>(row) >= scene_->ModelCount()) return {0, 0, 0};
  // Reads palette entry 24 at three bytes an entry; its bytes are taken in reverse to return red,
  // green, blue.
  const uint8_t* entry = scene_->Model(static_cast<size_t>(row)).Palette() + 24 * 3;
  return {entry[2], entry[1], entry[0]};
}

void TZQApp::RandomSideColours() {
  if (scene_) scene_->RandomSideColours();
}

void TZQApp::MouseMove(int x, int y) {
  // The guard lasts for the whole handler, so the GUI's handling counts to kGuiScripts.
  TFrameStages::Outside timed(stages_, kGuiScripts);
  if (gui_) Contained(*platform_, "a mouse move", [&] { gui_->MouseMove(x, y); });
}

void TZQApp::MouseDown(int button, int x, int y) {
  TFrameStages::Outside timed(stages_, kGuiScripts);
  // Buttons outside 0 to 2 are dropped before the narrowing cast to uint8_t.
  if (gui_ && button >= 0 && button <= 2)
    Contained(*platform_, "a mouse press", [&] { gui_->MouseDown(uint8_t(button), x, y); });
}

void TZQApp::MouseUp(int button, int x, int y) {
  TFrameStages::Outside timed(stages_, kGuiScripts);
  if (gui_ && button >= 0 && button <= 2)
    Contained(*platform_, "a mouse release", [&] { gui_->MouseUp(uint8_t(button), x, y); });
}

void TZQApp::MouseWheel(int delta, int x, int y) {
  TFrameStages::Outside timed(stages_, kGuiScripts);
  if (gui_)
    Contained(*platform_, "a wheel turn", [&] { gui_->MouseWheel(x, y, int16_t(std::clamp(delta, -32768, 32767))); });
}

void TZQApp::MouseLeave() {
  if (gui_) gui_->MouseLeave();
}

void TZQApp::KeyDown(int key) {
  TFrameStages::Outside timed(stages_, kGuiScripts);
  if (gui_) Contained(*platform_, "a key press", [&] { gui_->KeyDown(key); });
}

void TZQApp::KeyUp(int key) {
  TFrameStages::Outside timed(stages_, kGuiScripts);
  if (gui_) Contained(*platform_, "a key release", [&] { gui_->KeyUp(key); });
}

void TZQApp::Char(char16_t character) {
  TFrameStages::Outside timed(stages_, kGuiScripts);
  if (gui_) Contained(*platform_, "a typed character", [&] { gui_->KeyChar(character); });
}

void TZQApp::ToggleInspector() {
  if (scripted_) scripted_->Inspector().Toggle();
}

std::vector<std::string> TZQApp::InfoLines() const {
  // Returns an empty list while the GL object is missing or uninitialised.
  if (!ogl_ || !ogl_->Initialised()) return {};
  std::vector<std::string> lines = {"Vendor: " + GLString(GL_VENDOR),
                                    "Renderer: " + GLString(GL_RENDERER),
                                    "Version: " + GLString(GL_VERSION),
                                    "",
                                    "Settings:",
                                    std::string("Multisample: ") + (ogl_->Multisample() ? "True" : "False"),
                                    "",
                                    "OGL Extentions:"};
  std::istringstream extensions(GLString(GL_EXTENSIONS));
  // The extension string is split on whitespace, giving one name a line.
  for (std::string name; extensions >> name;) lines.push_back(name);
  return lines;
}

std::vector<std::string> TZQApp::StageLines() const {
  if (!stages_.Enabled()) return {};
  std::vector<std::string> lines = {fmt::format("Frame: {:.2f} ms", stages_.FrameMs())};
  for (size_t s = 0; s < stages_.Names().size(); ++s) {
    // A negative card time means none was measured, and the "(card …)" part is then left off.
    const double gpu = stages_.GpuMs()[s];
    lines.push_back(fmt::format("{}: {:.2f} ms", stages_.Names()[s], stages_.CpuMs()[s]) +
                    (gpu >= 0 ? fmt::format(" (card {:.2f} ms)", gpu) : ""));
  }
  return lines;
}
