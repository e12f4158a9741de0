#pragma once
#include <epoxy/gl.h>

#include <array>
#include <vector>

// The card's time for each stage of a frame, from GL_TIME_ELAPSED queries. Results are
// read a few frames later, and only once the driver says they are there, so the frame
// never waits for the card. Needs a current context with timer queries (GL 3.3 or
// ARB_timer_query); without them Available() is false and every call does nothing.
class TGpuStageQueries {
 public:
  static constexpr int kFramesInFlight = 4;

  explicit TGpuStageQueries(int stages);
  ~TGpuStageQueries();
  TGpuStageQueries(const TGpuStageQueries&) = delete;
  TGpuStageQueries& operator=(const TGpuStageQueries&) = delete;

  bool Available() const { return !queries_.empty(); }
  // Reads the oldest frame's results when they are there, and takes its queries over.
  void BeginFrame();
  // Only one stage runs at a time: Begin ends the one before.
  void Begin(int stage);
  void End();
  // Milliseconds per stage of the newest frame read back; -1 for a stage not run then.
  const std::vector<double>& LastMs() const { return lastMs_; }
  // Whether any frame's results have been read back yet.
  bool HasResults() const { return hasResults_; }

 private:
  GLuint& Query(int slot, int stage) { return queries_[size_t(slot * stages_ + stage)]; }
  void ReadBack(int slot);

  int stages_;
  std::vector<GLuint> queries_;            // kFramesInFlight rows of `stages_`
  std::vector<std::vector<bool>> issued_;  // by slot and stage: a query was ended there
  std::vector<double> lastMs_;
  int slot_ = 0;
  int running_ = -1;
  bool hasResults_ = false;
};
