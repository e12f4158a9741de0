#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "headless/EventScript.h"

// Runs the shared frame order on a headless EGL surface: frames, scripted input,
// a screenshot of the last frame and frame-time statistics.
struct THeadlessOptions {
  std::string dataFolder;  // stands for the executable's folder
  int width = 1024;
  int height = 768;
  int64_t frames = 1;
  int models = 1600;
  bool everyModelOnScreen = false;
  bool still = false;      // the same frames every run (TZQApp::Options::still)
  std::string screenshot;  // PNG of the last frame; none when empty
  std::string events;      // event file; none when empty
  bool stats = false;
  int64_t progressEvery = 0;  // frames between progress lines; none when 0
};

struct TFrameStats {
  int64_t frames = 0;
  double minMs = 0, medianMs = 0, p99Ms = 0, fps = 0;
};

// Frame times in milliseconds → the figures of the --stats line.
TFrameStats SummariseFrameTimes(std::vector<double> frameMs, double totalSeconds);
std::string FormatStats(const TFrameStats& stats);

// Each stage's times over the frames, in milliseconds; the card's only where read back.
struct TStageSamples {
  std::vector<std::string> names;
  std::vector<std::vector<double>> cpuMs, gpuMs;
  bool gpuAvailable = false;
};
// One line a stage, before the --stats line: "stage name=scene cpu_median_ms=0.412
// gpu_median_ms=0.380" (gpu_median_ms=none without timer queries or results).
std::vector<std::string> FormatStageStats(const TStageSamples& samples);

// Returns the process exit code; problems are written to standard error.
int RunHeadless(const THeadlessOptions& options);
