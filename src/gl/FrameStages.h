#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TGpuStageQueries;

// Where a frame's time goes: named stages, run one after another, timed on the CPU with
// the frame timer's clock and, where the driver has timer queries, on the card. Work done
// between frames (input) is added to a stage of the next frame. Off, nothing is timed.
class TFrameStages {
 public:
  explicit TFrameStages(std::vector<std::string> names);
  ~TFrameStages();

  // Timer queries live in the current context: attach once it exists, detach before it goes.
  void AttachGpu();
  void DetachGpu();
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }

  void BeginFrame();
  // Ends the running stage and starts `stage`.
  void Begin(int stage);
  void EndFrame();

  // Times work outside the frame into `stage` of the next one.
  class Outside {
   public:
    Outside(TFrameStages& stages, int stage);
    ~Outside();
    Outside(const Outside&) = delete;
    Outside& operator=(const Outside&) = delete;

   private:
    TFrameStages& stages_;
    int stage_;
    int64_t start_;
  };

  const std::vector<std::string>& Names() const { return names_; }
  // The last finished frame: milliseconds per stage, and in all (the work between frames
  // included, so the stages never add up to more).
  const std::vector<double>& CpuMs() const { return cpuMs_; }
  double FrameMs() const { return frameMs_; }
  // Whether the card's times are measured; they lag the CPU's by a few frames.
  bool GpuAvailable() const;
  // Milliseconds per stage on the card; -1 where none has been read back yet.
  const std::vector<double>& GpuMs() const;

 private:
  double Ms(int64_t counts) const;
  void EndStage(int64_t now);

  std::vector<std::string> names_;
  std::unique_ptr<TGpuStageQueries> gpu_;
  bool enabled_ = true;
  int64_t frequency_;
  int64_t frameStart_ = 0, stageStart_ = 0;
  int running_ = -1;
  std::vector<int64_t> counts_;         // the frame being measured
  std::vector<int64_t> outsideCounts_;  // between frames, for the next one
  std::vector<double> cpuMs_;
  std::vector<double> noGpuMs_;
  double frameMs_ = 0;
};
