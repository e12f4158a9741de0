#pragma once
#include <cstdint>
#include <string>

// The small platform services the GUI uses: the clipboard (UTF-8 text) and the
// double-click time. This one keeps the clipboard in the process and answers 500 ms,
// as the headless runner wants; the Qt shell hands the app its own.
class TPlatformServices {
 public:
  virtual ~TPlatformServices() = default;
  virtual std::string ClipboardText() const { return clipboard_; }
  virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }
  virtual uint32_t DoubleClickTime() const { return 500; }

 private:
  std::string clipboard_;
};
