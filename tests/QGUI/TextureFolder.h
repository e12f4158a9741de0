#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

#include "ScratchFolder.h"
#include "platform/PlatformServices.h"

// A scratch data folder that serves `platform`'s data files while it lives: an
// `interface` folder for the test's images, and the platform's own folders named in
// `shared` (fonts, shaders ...).
class TextureFolder {
 public:
  explicit TextureFolder(TPlatformServices& platform, std::initializer_list<const char*> shared = {})
      : platform_(platform) {
    for (const char* name : shared) folder_.Link(name, platform.DataFiles().Folder() / name);
    platform_.DataFiles().SetOpener([this](std::string_view name) { return files_.Open(name); });
  }
  ~TextureFolder() { platform_.DataFiles().SetOpener({}); }
  TextureFolder(const TextureFolder&) = delete;
  TextureFolder& operator=(const TextureFolder&) = delete;

  void Write(const std::string& name, const std::string& bytes) { folder_.Write("interface/" + name, bytes); }

 private:
  TPlatformServices& platform_;
  ScratchFolder folder_{"qgui"};
  TDataFiles files_{folder_.Path(), &platform_.Console()};
};
