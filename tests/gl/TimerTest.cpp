/*
 * Tests the frame timers against a clock that the test moves by hand. Each timer takes a counter
 * function and a rate in ticks per second, here 1,000,000, and each Tick reads the counter to set
 * Delta. THiRes_Timer also files frames into 0.1 s buckets held in History and Accumulator, and
 * FramesPerSecond reads its rate from the closed buckets. The tests cover clamping of long stalls,
 * counters that run backwards, and Reset.
 */
#include <gtest/gtest.h>

#include "gl/Timer.h"

namespace {

// A counter the test moves by hand, in microseconds.
struct FakeClock {
  int64_t now = 1'000'000;
  // The lambda reads now through this, so the clock must outlive any timer that holds the counter.
  THiRes_SimpleTimer::Counter counter() {
    return [this] { return now; };
  }
  // The conversion truncates, so 1/60 s becomes 16,666 µs, and the tests compare with EXPECT_NEAR.
  void Advance(double seconds) { now += static_cast<int64_t>(seconds * 1e6); }
};

}  // namespace

TEST(FrameTimer, SixtyEvenTicksASecondReadSixtyFramesPerSecond) {
  FakeClock clock;
  THiRes_Timer timer(clock.counter(), 1'000'000);
  for (int i = 0; i < 120; ++i) {
    clock.Advance(1.0 / 60);
    timer.Tick();
  }
  EXPECT_NEAR(timer.FramesPerSecond(), 60, 1);
  EXPECT_NEAR(static_cast<double>(timer.Delta()), 1.0 / 60, 1e-5);
}

TEST(FrameTimer, ALongTickClosesSeveralBuckets) {
  FakeClock clock;
  THiRes_Timer timer(clock.counter(), 1'000'000);
  // 0.35 s closes three 0.1 s buckets, with the frame counted in the third, and leaves 0.35 − 0.3
  // = 0.05 s in the accumulator.
  clock.Advance(0.35);
  timer.Tick();
  auto history = timer.History();
  EXPECT_EQ(history[0], 0);
  EXPECT_EQ(history[1], 0);
  EXPECT_EQ(history[2], 1);
  EXPECT_EQ(history[3], 0);
  EXPECT_NEAR(static_cast<double>(timer.Accumulator()), 0.05, 1e-6);
}

TEST(FrameTimer, StallsAreClampedToOneSecond) {
  FakeClock clock;
  THiRes_Timer timer(clock.counter(), 1'000'000);
  // The 5 s stall is clamped to a Delta of 1 s. That closes ten buckets, and only the first of
  // them holds the frame.
  clock.Advance(5);
  timer.Tick();
  EXPECT_EQ(timer.Delta(), 1.0L);
  EXPECT_EQ(timer.FramesPerSecond(), 1);  // one frame in the first of ten closed buckets

  // clamp is a public switch; with it off, the next 5 s gap is reported in full.
  timer.clamp = false;
  clock.Advance(5);
  timer.Tick();
  EXPECT_NEAR(static_cast<double>(timer.Delta()), 5.0, 1e-9);
}

TEST(FrameTimer, ACounterRunningBackwardsGivesZero) {
  FakeClock clock;
  THiRes_SimpleTimer timer(clock.counter(), 1'000'000);
  // The counter moves back 0.5 s, and the Tick reports 0 rather than a negative Delta. The next
  // 0.25 s is then measured from the lower reading.
  clock.now -= 500'000;
  timer.Tick();
  EXPECT_EQ(timer.Delta(), 0.0L);
  clock.Advance(0.25);
  timer.Tick();
  EXPECT_NEAR(static_cast<double>(timer.Delta()), 0.25, 1e-9);
}

TEST(FrameTimer, ResetMeasuresTheNextTickFromTheReset) {
  FakeClock clock;
  THiRes_Timer timer(clock.counter(), 1'000'000);
  for (int i = 0; i < 30; ++i) {
    clock.Advance(0.02);
    timer.Tick();
  }
  clock.Advance(0.5);
  // The 0.5 s before Reset is discarded, so the next Tick measures only the 0.01 s that follows
  // it.
  timer.Reset();
  EXPECT_EQ(timer.Delta(), 0.0L);
  EXPECT_EQ(timer.FramesPerSecond(), 0);
  clock.Advance(0.01);
  timer.Tick();
  EXPECT_NEAR(static_cast<double>(timer.Delta()), 0.01, 1e-9);
  // The first closed bucket already reads as the rate, not as a tenth of it.
  for (int i = 0; i < 14; ++i) {
    clock.Advance(0.01);
    timer.Tick();
  }
  EXPECT_NEAR(timer.FramesPerSecond(), 100, 10);
}
