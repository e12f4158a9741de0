#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shell/QtPlatform.h"

// The Qt platform on the build's data, with message boxes kept instead of shown.
class RecordingQtPlatform : public TQtPlatformServices {
 public:
  RecordingQtPlatform() : TQtPlatformServices(ZQ_TEST_BIN_DIR) {}
  void ShowMessageBox(std::string_view caption, std::string_view text) override {
    messages.push_back(std::string(caption) + ": " + std::string(text));
  }
  std::vector<std::string> messages;
};
