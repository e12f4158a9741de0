/*
 * Keeps entered console lines, dropping the oldest past kMaxLines, and a cursor that Older and
 * Newer move over them.
 */
#include "app/CommandHistory.h"

void TCommandHistory::Add(const std::string& line) {
  if (!line.empty() && (lines_.empty() || lines_.back() != line)) {
    lines_.push_back(line);
    if (lines_.size() > kMaxLines) lines_.erase(lines_.begin());
  }
  position_ = lines_.size();
  draft_.clear();
}

std::string TCommandHistory::Older(const std::string& typed) {
  if (lines_.empty()) return typed;
  // Only stepping off the past-the-newest position saves the typed text, so Newer can give it back
  // at the end.
  if (position_ == lines_.size()) draft_ = typed;
  if (position_ > 0) --position_;
  return lines_[position_];
}

std::string TCommandHistory::Newer() {
  if (position_ < lines_.size()) ++position_;
  return position_ < lines_.size() ? lines_[position_] : draft_;
}
