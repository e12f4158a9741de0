// The error window's cost in the frame: the shipped interface without models, with no
// error, with one error shown since the start, or with a tick function that fails every
// frame, timed over 300 frames once `frames` frames have run. The window should cost what
// it shows, not the errors it has taken: compare the failing rows with the error-free
// ones at the same frame. Counters give each row's median frame, which the mean that
// Google Benchmark reports hides behind a few slow frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/App.h"
#include "headless/EglSurface.h"
#include "platform/PlatformServices.h"
#include "script/LuaHost.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kTimedFrames = 300;

enum Errors { kNone, kOnce, kEveryFrame };

constexpr const char* kFailingTick =
    "local tick = FROMAPP_FPSCOUNTER "
    "function FROMAPP_FPSCOUNTER(fps) tick(fps) not_defined(fps) end";

double MedianMs(std::vector<double> ms) {
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

void BM_ShippedGuiWithErrors(benchmark::State& state) {
  TEglSurface surface(kWidth, kHeight);
  TZQApp app(TZQApp::Options{0}, std::make_unique<TPlatformServices>(ZQ_BENCH_BIN_DIR));
  app.Start(&surface, kWidth, kHeight);
  app.Frame();
  const auto errors = Errors(state.range(0));
  if (errors == kOnce) app.Lua()->DoString("not_defined()", "start-up");
  if (errors == kEveryFrame) app.Lua()->DoString(kFailingTick);
  for (int64_t frame = 1; frame < state.range(1); ++frame) app.Frame();
  std::vector<double> ms;
  ms.reserve(kTimedFrames);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    app.Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["median_ms"] = MedianMs(ms);
}
BENCHMARK(BM_ShippedGuiWithErrors)
    ->ArgNames({"errors", "frames"})
    ->Args({kNone, 100})
    ->Args({kOnce, 100})
    ->Args({kEveryFrame, 100})
    ->Args({kNone, 10000})
    ->Args({kEveryFrame, 10000})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
