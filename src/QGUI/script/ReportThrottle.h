#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Lets at most kPerSecond reports a second through to the console; the rest are counted,
// and the next one let through is preceded by a line saying how many were held back.
class TQGUI_ReportThrottle {
 public:
  static constexpr int kPerSecond = 3;

  // The lines to write for `line` arriving at `nowMs` (a millisecond tick count); none
  // while reports are held back.
  std::vector<std::string> Pass(std::string line, uint32_t nowMs);

 private:
  bool started_ = false;
  uint32_t secondStart_ = 0;
  int passed_ = 0;
  int64_t held_ = 0;
};
