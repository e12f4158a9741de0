/*
 * Measures frame durations from an injected counter and frequency; THiRes_Timer adds a
 * frames-per-second reading kept in ten 0.1-second buckets, newest first, and Reset clears it
 * through ResetHook.
 */
#include "gl/Timer.h"

#include "platform/Clock.h"

THiRes_SimpleTimer::THiRes_SimpleTimer() : THiRes_SimpleTimer(HiResCount, HiResFrequency()) {}

THiRes_SimpleTimer::THiRes_SimpleTimer(Counter counter, int64_t frequency)
    : counter_(std::move(counter)), frequency_(frequency > 0 ? frequency : 1) {
  lastCount_ = counter_();
}

// Derived classes call this from their constructors: a virtual call from the base
// constructor would not reach their ResetHook.
void THiRes_SimpleTimer::Init() { ResetHook(); }

void THiRes_SimpleTimer::Tick() {
  int64_t now = counter_();
  // A counter that went backwards gives a zero delta instead of a negative one.
  if (now < lastCount_) lastCount_ = now;
  delta_ = static_cast<long double>(now - lastCount_) / frequency_;
  lastCount_ = now;
  if (clamp && delta_ > 1.0L) delta_ = 1.0L;
}

void THiRes_SimpleTimer::Reset() {
  ResetHook();
  lastCount_ = counter_();
  delta_ = 0;
}

THiRes_Timer::THiRes_Timer() { Init(); }

THiRes_Timer::THiRes_Timer(Counter counter, int64_t frequency) : THiRes_SimpleTimer(std::move(counter), frequency) {
  Init();
}

void THiRes_Timer::Tick() {
  THiRes_SimpleTimer::Tick();
  ++frames_;
  accumulator_ += Delta();
  // A frame longer than 0.1 s closes several buckets; only the first gets the counted frames, and
  // the rest get 0.
  while (accumulator_ >= 0.1L) {
    accumulator_ -= 0.1L;
    for (int k = 9; k >= 1; --k) history_[k] = history_[k - 1];
    history_[0] = frames_;
    frames_ = 0;
    if (filled_ < 10) ++filled_;
  }
}

void THiRes_Timer::ResetHook() {
  frames_ = 0;
  accumulator_ = 0;
  history_.fill(0);
  filled_ = 0;
}

int32_t THiRes_Timer::FramesPerSecond() const {
  int32_t sum = 0;
  for (int32_t h : history_) sum += h;
  // Example: at 60 frames a second each bucket closes with about 6 frames, so three closed buckets
  // of 6 read 18 × 10 / 3 = 60.
  return filled_ > 0 ? sum * 10 / filled_ : 0;
}
