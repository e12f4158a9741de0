#pragma once
#include <functional>
#include <string_view>

// The console log: each line goes to the sink the main window (or the headless runner)
// supplies; lines are dropped while there is none.
class TVORN3_Console {
 public:
  using Sink = std::function<void(std::u16string_view line)>;
  TVORN3_Console() = default;
  explicit TVORN3_Console(Sink sink) : sink_(std::move(sink)) {}
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  void Write(std::u16string_view text) const {
    if (sink_) sink_(text);
  }

 private:
  Sink sink_;
};
