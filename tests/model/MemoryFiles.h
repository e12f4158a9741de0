#pragma once
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "RecordingPlatform.h"

// Platform services whose data files are served from memory (names as the system writes them).
class MemoryFiles : public RecordingPlatform {
 public:
  MemoryFiles() {
    DataFiles().SetOpener([this](std::string_view name) -> std::unique_ptr<std::istream> {
      ++opens[std::string(name)];
      auto it = files.find(std::string(name));
      if (it == files.end()) return nullptr;
      return std::make_unique<std::istringstream>(it->second);
    });
  }

  std::map<std::string, std::string> files;
  std::map<std::string, int> opens;
};
