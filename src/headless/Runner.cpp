/*
 * Drives TZQApp without a window. It checks the data folder and screenshot path, loads the
 * scripted events and sorts them by frame, starts the app on an EGL surface, then draws the
 * requested frames, delivering each event before its frame. Afterwards it writes the screenshot,
 * closes the app and, with --stats, prints per-stage medians and a summary line. Exit code 2 means
 * bad inputs found before drawing, 1 means a failed start or screenshot, and 0 means success.
 */
#include "headless/Runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/App.h"
#include "app/PngWriter.h"
#include "gl/GLCheck.h"
#include "headless/EglSurface.h"
#include "headless/ShortQuote.h"
#include "platform/PlatformServices.h"
#include "platform/Text.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Frame times are kept only for --stats; long runs grow the list as they go.
constexpr int64_t kMaxReservedFrames = 1 << 20;

void Deliver(TZQApp& app, const TScriptedEvent& e) {
  using Kind = TScriptedEvent::Kind;
  switch (e.kind) {
    case Kind::MouseMove:
      app.MouseMove(e.x, e.y);
      break;
    case Kind::MouseDown:
      app.MouseDown(e.a, e.x, e.y);
      break;
    case Kind::MouseUp:
      app.MouseUp(e.a, e.x, e.y);
      break;
    case Kind::Wheel:
      app.MouseWheel(e.a, e.x, e.y);
      break;
    case Kind::KeyDown:
      app.KeyDown(e.a);
      break;
    case Kind::KeyUp:
      app.KeyUp(e.a);
      break;
    case Kind::Char:
      app.Char(static_cast<char16_t>(e.a));
      break;
  }
}

// Larger than any hand-written or generated event list needs; a bigger file is a mistake.
constexpr size_t kMaxEventFile = size_t(16) << 20;

// Called only after a failed read, to name a likely reason; the error_code forms keep the checks
// from throwing.
std::string WhyUnreadable(const fs::path& path) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return "does not exist";
  if (!fs::is_regular_file(status)) return "is not a regular file";
  if (fs::file_size(path, ec) > kMaxEventFile) return "is larger than " + std::to_string(kMaxEventFile >> 20) + " MiB";
  return "cannot be read";
}

bool LoadEvents(const std::string& name, std::vector<TScriptedEvent>& events) {
  fs::path path = fs::absolute(name);
  std::string text;
  std::string reason;
  if (ReadRegularFile(path, text, kMaxEventFile, reason) != TFileRead::Read) {
    std::fprintf(stderr, "zqgpu-headless: cannot read event file %s: it %s\n", Printable(name).c_str(),
                 WhyUnreadable(path).c_str());
    return false;
  }
  std::vector<std::string> errors;
  events = ParseEventScript(text, errors);
  // Every error ParseEventScript returns is printed before the load is refused, so one run reports
  // them all.
  for (const std::string& error : errors)
    std::fprintf(stderr, "zqgpu-headless: %s: %s\n", Printable(name).c_str(), error.c_str());
  // stable_sort keeps file order among events of the same frame, and DrawFrames delivers them in
  // that order.
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  return errors.empty();
}

// Found before the first frame, not after the last.
bool ScreenshotWritable(const std::string& path) {
  if (path.empty()) return true;
  std::string why = WhyUnwritable(path);
  if (why.empty()) return true;
  std::fprintf(stderr, "zqgpu-headless: --screenshot %s cannot be written: %s\n", Printable(path).c_str(), why.c_str());
  return false;
}

bool DataFolderExists(const std::string& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  std::fprintf(stderr, "zqgpu-headless: --data %s is no folder\n", Printable(folder).c_str());
  return false;
}

// Names are replaced every frame. CPU times gain one sample per frame and GPU times only when
// non-negative, so the GPU lists can be shorter.
void KeepStages(const TFrameStages& stages, TStageSamples& samples) {
  samples.names = stages.Names();
  samples.gpuAvailable = stages.GpuAvailable();
  samples.cpuMs.resize(samples.names.size());
  samples.gpuMs.resize(samples.names.size());
  for (size_t s = 0; s < samples.names.size(); ++s) {
    samples.cpuMs[s].push_back(stages.CpuMs()[s]);
    if (stages.GpuMs()[s] >= 0) samples.gpuMs[s].push_back(stages.GpuMs()[s]);
  }
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  // For an even count this is the lower middle: 4, 1, 3, 2 give 2.
  auto middle = values.begin() + std::ptrdiff_t((values.size() - 1) / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Draws the frames, each after its events; returns their times in milliseconds when
// --stats asks for them, and each stage's in `stages`.
std::vector<double> DrawFrames(TZQApp& app, const std::vector<TScriptedEvent>& events, const THeadlessOptions& options,
                               TStageSamples& stages) {
  std::vector<double> frameMs;
  // The reservation is capped, so a huge --frames does not reserve the whole list up front.
  if (options.stats) frameMs.reserve(static_cast<size_t>(std::min<int64_t>(options.frames, kMaxReservedFrames)));
  size_t next = 0;
  for (int64_t frame = 0; frame < options.frames; ++frame) {
    // Events numbered at or below the current frame go out before it; events naming frames at or
    // past options.frames are never delivered.
    for (; next < events.size() && events[next].frame <= frame; ++next) Deliver(app, events[next]);
    // Only app.Frame is timed, not event delivery.
    auto before = Clock::now();
    app.Frame();
    if (options.stats) {
      frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
      KeepStages(app.Stages(), stages);
    }
    ReportGLError("the frame", __FILE__, __LINE__);
    if (options.progressEvery > 0 && (frame + 1) % options.progressEvery == 0) {
      std::printf("progress frames=%lld\n", static_cast<long long>(frame + 1));
      // Flushed so that a reader on a pipe sees progress as it happens.
      std::fflush(stdout);
    }
  }
  return frameMs;
}

}  // namespace

TFrameStats SummariseFrameTimes(std::vector<double> frameMs, double totalSeconds) {
  TFrameStats stats;
  stats.frames = static_cast<int64_t>(frameMs.size());
  if (frameMs.empty()) return stats;
  std::sort(frameMs.begin(), frameMs.end());
  auto at = [&](double q) {
    // Nearest rank: q times the count, rounded up, gives a 1-based rank. Example: with 200 frames,
    // p99 is rank 198 at index 197; with 4 frames, the median sits at index 1.
    size_t index = static_cast<size_t>(std::ceil(q * frameMs.size())) - 1;
    return frameMs[std::min(index, frameMs.size() - 1)];
  };
  stats.minMs = frameMs.front();
  stats.medianMs = at(0.5);
  stats.p99Ms = at(0.99);
  // FPS uses the whole wall time of DrawFrames, which also covers event delivery, stage
  // bookkeeping and GL error checks, so it can read below 1000 / median.
  stats.fps = totalSeconds > 0 ? stats.frames / totalSeconds : 0;
  return stats;
}

std::vector<std::string> FormatStageStats(const TStageSamples& samples) {
  std::vector<std::string> lines;
  for (size_t s = 0; s < samples.names.size(); ++s) {
    // A GPU figure appears only with timer queries available and at least one GPU result for the
    // stage; otherwise it prints none.
    const bool gpu = samples.gpuAvailable && s < samples.gpuMs.size() && !samples.gpuMs[s].empty();
    lines.push_back(fmt::format("stage name={} cpu_median_ms={:.3f} gpu_median_ms={}", samples.names[s],
                                s < samples.cpuMs.size() ? Median(samples.cpuMs[s]) : 0.0,
                                gpu ? fmt::format("{:.3f}", Median(samples.gpuMs[s])) : "none"));
  }
  return lines;
}

std::string FormatStats(const TFrameStats& s) {
  return fmt::format("frames={} min_ms={:.3f} median_ms={:.3f} p99_ms={:.3f} fps={:.1f}", s.frames, s.minMs, s.medianMs,
                     s.p99Ms, s.fps);
}

int RunHeadless(const THeadlessOptions& options) {
  if (!DataFolderExists(options.dataFolder) || !ScreenshotWritable(options.screenshot)) return 2;
  std::vector<TScriptedEvent> events;
  if (!options.events.empty() && !LoadEvents(options.events, events)) return 2;
  auto platform = std::make_unique<TPlatformServices>(options.dataFolder);
  // The sink is installed before the platform is moved into the app.
  platform->Console().SetSink([](std::u16string_view line) {
    // Written by length: a NUL a script printed stays in the line.
    const std::string text = ToUtf8(line) + '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  });

  TEglSurface surface(options.width, options.height);
  // app is declared after surface, so it is destroyed first.
  TZQApp app(TZQApp::Options{options.models, options.everyModelOnScreen, options.still}, std::move(platform));
  if (!app.Start(&surface, options.width, options.height)) return 1;

  auto start = Clock::now();
  TStageSamples stages;
  std::vector<double> frameMs = DrawFrames(app, events, options, stages);
  double total = std::chrono::duration<double>(Clock::now() - start).count();

  int result = 0;
  if (!options.screenshot.empty()) {
    std::string error;
    // Pixels are read before Close, while the surface still holds the last frame.
    if (!WritePngBottomUp(options.screenshot, surface.Width(), surface.Height(), surface.ReadPixels(), error)) {
      std::fprintf(stderr, "zqgpu-headless: %s\n", error.c_str());
      result = 1;
    }
  }
  app.Close();
  if (options.stats) {
    for (const std::string& line : FormatStageStats(stages)) std::printf("%s\n", line.c_str());
    std::printf("%s\n", FormatStats(SummariseFrameTimes(std::move(frameMs), total)).c_str());
  }
  return result;
}
