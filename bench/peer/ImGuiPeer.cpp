// The widget interface and the text-heavy case drawn with Dear ImGui (its OpenGL 3
// backend) on the same offscreen EGL context as the runner's, for bench/peer/compare_gui.sh.
// The interface holds what ours puts on screen: a frame-rate label and a 110 x 26 button
// at the top left; a 238 x 226 "Widgets" window at the top right with a check box and its
// label, a label with a progress bar, a one-line edit, a framed list of nine lines with a
// scroll bar; a 598 x 142 "Model types" window at the bottom left with two rows of twelve
// 42 x 42 textured cells, each with a number. Frames are timed from the clear to the
// finish, as the runner's; the last line matches zqgpu-headless --stats.
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/PngWriter.h"
#include "headless/EglSurface.h"
#include "headless/Runner.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string interface = "widgets";  // widgets, text or empty
  int width = 1024, height = 768;
  int frames = 300;
  bool stats = false;
  std::string screenshot;  // PNG of the last frame; none when empty
};

// A 42 x 42 cell picture, as the unit list's cells show one.
GLuint MakeCellTexture() {
  std::vector<uint32_t> pixels(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) pixels[size_t(y * 64 + x)] = ((x / 8 + y / 8) % 2) ? 0xff8a6a4au : 0xff4a6a8au;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return texture;
}

constexpr ImGuiWindowFlags kFixed = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                    ImGuiWindowFlags_NoSavedSettings;

void FrameRateAndButton(int fps) {
  ImGui::SetNextWindowPos({8, 8});
  ImGui::SetNextWindowSize({126, 66});
  ImGui::Begin("##corner", nullptr, kFixed | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoBackground);
  ImGui::Text("FPS: %d", fps);
  ImGui::Button("Reload", {110, 26});
  ImGui::End();
}

void WidgetPanel(float width, bool& shown, char* line, size_t lineSize) {
  static const char* kLines[] = {
      "Welcome to ZQ GPU.",        "This GUI is drawn with GL",  "and written in Lua.",
      "Click a model type below:", "the window's list follows.", "Rest on one for its name.",
      "The bar fades the types.",  "Wheel here to scroll.",      "Edit lua/menu.lua, Reload."};
  ImGui::SetNextWindowPos({width - 8 - 238, 8});
  ImGui::SetNextWindowSize({238, 226});
  ImGui::Begin("Widgets", nullptr, kFixed);
  ImGui::Checkbox("Show the model types", &shown);
  ImGui::Text("Opacity 100%%");
  ImGui::SameLine(112);
  ImGui::ProgressBar(1.0f, {116, 12}, "");
  ImGui::SetNextItemWidth(218);
  ImGui::InputText("##edit", line, lineSize);
  ImGui::BeginChild("list", {218, 106}, true, ImGuiWindowFlags_AlwaysVerticalScrollbar);
  for (const char* text : kLines) ImGui::TextUnformatted(text);
  ImGui::EndChild();
  ImGui::End();
}

void ModelTypes(float height, GLuint cell) {
  ImGui::SetNextWindowPos({8, height - 8 - 142});
  ImGui::SetNextWindowSize({598, 142});
  ImGui::Begin("Model types", nullptr, kFixed);
  for (int i = 0; i < 24; ++i) {
    if (i % 12) ImGui::SameLine(0, 4);
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    ImGui::Image(reinterpret_cast<ImTextureID>(uintptr_t(cell)), {42, 42});
    ImGui::GetWindowDrawList()->AddText({corner.x + 2, corner.y + 2}, IM_COL32_WHITE, std::to_string(i + 1).c_str());
  }
  ImGui::End();
}

// 600 strings of 40 characters at the places the text-heavy menu.lua puts its labels.
void TextHeavy(const std::vector<std::string>& strings) {
  ImDrawList* list = ImGui::GetForegroundDrawList();
  for (int i = 0; i < int(strings.size()); ++i)
    list->AddText({float(102 * (i % 10)), float(int(12.8 * (i / 10)))}, IM_COL32_WHITE, strings[size_t(i)].c_str());
}

std::vector<std::string> TextHeavyStrings() {
  std::vector<std::string> strings;
  char text[64];
  for (int i = 0; i < 600; ++i) {
    std::snprintf(text, sizeof text, "Label %03d: The quick brown fox jumps ov", i);
    strings.push_back(text);
  }
  return strings;
}

int Run(const Options& options) {
  TEglSurface surface(options.width, options.height);
  const char* error = nullptr;
  if (!surface.CreateContext(error)) {
    std::fprintf(stderr, "zqgpu-peer-imgui: %s\n", error ? error : "no context");
    return 1;
  }
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = {float(options.width), float(options.height)};
  ImGui_ImplOpenGL3_Init("#version 130");
  const GLuint cell = MakeCellTexture();
  const std::vector<std::string> strings = TextHeavyStrings();
  bool shown = true;
  char line[128] = "";

  std::vector<double> frameMs;
  auto start = Clock::now(), last = start;
  for (int frame = 0; frame < options.frames; ++frame) {
    auto before = Clock::now();
    io.DeltaTime = std::max(1e-4f, std::chrono::duration<float>(before - last).count());
    last = before;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    if (options.interface == "widgets") {
      FrameRateAndButton(int(io.Framerate));
      WidgetPanel(io.DisplaySize.x, shown, line, sizeof line);
      if (shown) ModelTypes(io.DisplaySize.y, cell);
    } else if (options.interface == "text") {
      TextHeavy(strings);
    }
    ImGui::Render();
    glViewport(0, 0, options.width, options.height);
    glClearColor(58 / 255.0f, 58 / 255.0f, 73 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    surface.Swap();
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
  }
  double total = std::chrono::duration<double>(Clock::now() - start).count();
  std::string pngError;
  if (!options.screenshot.empty() &&
      !WritePngBottomUp(options.screenshot, options.width, options.height, surface.ReadPixels(), pngError))
    std::fprintf(stderr, "zqgpu-peer-imgui: %s\n", pngError.c_str());
  glDeleteTextures(1, &cell);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
  surface.ReleaseContext();
  if (options.stats) std::printf("%s\n", FormatStats(SummariseFrameTimes(std::move(frameMs), total)).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App cli{"Dear ImGui drawing our interface's equivalent on an offscreen EGL context"};
  cli.add_option("--interface", options.interface,
                 "widgets (bench/peer/widgets/menu.lua), text (600 labels of 40 characters) or empty")
      ->check(CLI::IsMember({"widgets", "text", "empty"}));
  cli.add_option("--frames", options.frames, "Frames to draw")->check(CLI::Range(1, 100000000));
  cli.add_option("--screenshot", options.screenshot, "PNG of the last frame");
  cli.add_flag("--stats", options.stats, "Print frames=N min_ms=... median_ms=... p99_ms=... fps=... as the last line");
  CLI11_PARSE(cli, argc, argv);
  return Run(options);
}
