/*
 * Sums clock counts per stage between BeginFrame and EndFrame. Begin closes the running stage at
 * the same instant the next opens, so no time falls between stages. Outside objects time work
 * between frames into outsideCounts_, which EndFrame adds to that stage and to the frame total and
 * then clears. When attached, the GPU queries get the same begin and end calls.
 */
#include "gl/FrameStages.h"

#include <algorithm>

#include "gl/GpuStageQueries.h"
#include "platform/Clock.h"

TFrameStages::TFrameStages(std::vector<std::string> names)
    : names_(std::move(names)),
      frequency_(std::max<int64_t>(HiResFrequency(), 1)),
      counts_(names_.size()),
      outsideCounts_(names_.size()),
      cpuMs_(names_.size()),
      noGpuMs_(names_.size(), -1.0) {}

TFrameStages::~TFrameStages() = default;

void TFrameStages::AttachGpu() { gpu_ = std::make_unique<TGpuStageQueries>(int(names_.size())); }

void TFrameStages::DetachGpu() { gpu_.reset(); }

void TFrameStages::SetEnabled(bool on) {
  // Turning timing off closes the running stage now, so its time does not run on while off.
  if (!on && running_ >= 0) EndStage(HiResCount());
  if (!on && gpu_) gpu_->End();
  enabled_ = on;
}

// 3,000,000 counts at 10 MHz give 300 ms.
double TFrameStages::Ms(int64_t counts) const { return double(counts) * 1000.0 / double(frequency_); }

void TFrameStages::BeginFrame() {
  if (!enabled_) return;
  frameStart_ = HiResCount();
  // Only this frame's counts are cleared; outside counts gathered since the last EndFrame belong
  // to this frame.
  std::fill(counts_.begin(), counts_.end(), 0);
  if (gpu_) gpu_->BeginFrame();
}

void TFrameStages::Begin(int stage) {
  if (!enabled_ || stage < 0 || size_t(stage) >= names_.size()) return;
  const int64_t now = HiResCount();
  EndStage(now);
  running_ = stage;
  stageStart_ = now;
  if (gpu_) gpu_->Begin(stage);
}

void TFrameStages::EndStage(int64_t now) {
  if (running_ < 0) return;
  counts_[size_t(running_)] += now - stageStart_;
  running_ = -1;
}

void TFrameStages::EndFrame() {
  if (!enabled_) return;
  const int64_t now = HiResCount();
  EndStage(now);
  if (gpu_) gpu_->End();
  int64_t outside = 0;
  for (size_t s = 0; s < names_.size(); ++s) {
    outside += outsideCounts_[s];
    // Outside time goes into both the stage and the frame total: a 15 ms frame with 1 ms of input
    // before it reports 16 ms.
    cpuMs_[s] = Ms(counts_[s] + outsideCounts_[s]);
    outsideCounts_[s] = 0;
  }
  frameMs_ = Ms(now - frameStart_ + outside);
}

bool TFrameStages::GpuAvailable() const { return gpu_ && gpu_->Available(); }

const std::vector<double>& TFrameStages::GpuMs() const { return GpuAvailable() ? gpu_->LastMs() : noGpuMs_; }

TFrameStages::Outside::Outside(TFrameStages& stages, int stage)
    : stages_(stages), stage_(stage), start_(stages.enabled_ ? HiResCount() : 0) {}

TFrameStages::Outside::~Outside() {
  // A stage out of range, or timing turned off, records nothing.
  if (!stages_.enabled_ || stage_ < 0 || size_t(stage_) >= stages_.names_.size()) return;
  stages_.outsideCounts_[size_t(stage_)] += HiResCount() - start_;
}
