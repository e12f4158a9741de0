#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlatformServices.h"

// Platform services for tests: the data of `folder` (the build's by default), message
// boxes and console lines kept instead of shown.
class RecordingPlatform : public TPlatformServices {
 public:
  struct Message {
    std::string caption;
    std::string text;
  };
  RecordingPlatform();
  explicit RecordingPlatform(std::filesystem::path folder);

  void ShowMessageBox(std::string_view caption, std::string_view text) override;

  std::vector<Message> messages;
  std::vector<std::string> lines;  // the console's, as UTF-8
};
