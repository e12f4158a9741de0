/*
 * The one-second window starts at the first report after the previous window expired, not on fixed
 * second boundaries. The held count is announced once, with the next report let through, and then
 * reset.
 */
#include "QGUI/script/ReportThrottle.h"

std::vector<std::string> TQGUI_ReportThrottle::Pass(std::string line, uint32_t nowMs) {
  // Unsigned difference: the tick count wraps after 49 days.
  if (!started_ || nowMs - secondStart_ >= 1000) {
    started_ = true;
    secondStart_ = nowMs;
    passed_ = 0;
  }
  if (passed_ >= kPerSecond) {
    ++held_;
    return {};
  }
  ++passed_;
  std::vector<std::string> lines;
  if (held_ > 0) lines.push_back(std::to_string(held_) + " more went to the error window only");
  held_ = 0;
  lines.push_back(std::move(line));
  return lines;
}
