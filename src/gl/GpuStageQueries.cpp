/*
 * Times frame stages on the card with kFramesInFlight rows of GL_TIME_ELAPSED queries, one query
 * per stage. BeginFrame ends any running query, moves to the next slot and reads back what that
 * slot recorded kFramesInFlight frames before, so Begin can reuse its queries. End marks each
 * issued stage so ReadBack knows which results exist.
 */
#include "gl/GpuStageQueries.h"

namespace {
bool HasTimerQueries() {
  return epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query") ||
         epoxy_has_gl_extension("GL_EXT_timer_query");
}
}  // namespace

TGpuStageQueries::TGpuStageQueries(int stages)
    : stages_(stages), issued_(kFramesInFlight, std::vector<bool>(size_t(stages))), lastMs_(size_t(stages), -1.0) {
  if (stages <= 0 || !HasTimerQueries()) return;
  queries_.resize(size_t(kFramesInFlight * stages));
  glGenQueries(GLsizei(queries_.size()), queries_.data());
  // Starting on the last slot makes the first BeginFrame move to slot 0.
  slot_ = kFramesInFlight - 1;
}

TGpuStageQueries::~TGpuStageQueries() {
  End();
  if (!queries_.empty()) glDeleteQueries(GLsizei(queries_.size()), queries_.data());
}

void TGpuStageQueries::BeginFrame() {
  if (!Available()) return;
  End();
  slot_ = (slot_ + 1) % kFramesInFlight;
  ReadBack(slot_);
}

// A slot whose results are late is reused all the same: its frame goes unreported.
void TGpuStageQueries::ReadBack(int slot) {
  std::vector<bool>& issued = issued_[size_t(slot)];
  int last = -1;
  for (int s = 0; s < stages_; ++s)
    if (issued[size_t(s)]) last = s;
  if (last >= 0) {
    GLuint ready = 0;
    // Availability is asked only of the last stage issued in that slot.
    glGetQueryObjectuiv(Query(slot, last), GL_QUERY_RESULT_AVAILABLE, &ready);
    if (ready) {
      for (int s = 0; s < stages_; ++s) {
        GLuint64 ns = 0;
        if (issued[size_t(s)]) glGetQueryObjectui64v(Query(slot, s), GL_QUERY_RESULT, &ns);
        // A stage not issued in that frame reports -1.
        lastMs_[size_t(s)] = issued[size_t(s)] ? double(ns) / 1e6 : -1.0;
      }
      hasResults_ = true;
    }
  }
  // Cleared whether or not results were read, so the slot starts fresh for reuse.
  issued.assign(size_t(stages_), false);
}

void TGpuStageQueries::Begin(int stage) {
  if (!Available() || stage < 0 || stage >= stages_) return;
  End();
  glBeginQuery(GL_TIME_ELAPSED, Query(slot_, stage));
  running_ = stage;
}

void TGpuStageQueries::End() {
  if (running_ < 0) return;
  glEndQuery(GL_TIME_ELAPSED);
  issued_[size_t(slot_)][size_t(running_)] = true;
  running_ = -1;
}
