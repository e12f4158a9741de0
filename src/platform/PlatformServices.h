#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Console.h"
#include "platform/DataFiles.h"

// What the program asks of its platform: the clipboard (UTF-8 text), the double-click
// time, modal message boxes, the console and the data files. The app owns one and hands
// it to what uses it. This one keeps the clipboard in the process, answers 500 ms and
// writes message boxes as lines, as the headless runner wants; the Qt shell hands the
// app its own, and tests make theirs.
class TPlatformServices {
 public:
  // Data names resolve below `dataFolder`, by default the executable's folder.
  explicit TPlatformServices(std::filesystem::path dataFolder = ExecutableFolder());
  TPlatformServices(const TPlatformServices&) = delete;
  TPlatformServices& operator=(const TPlatformServices&) = delete;
  virtual ~TPlatformServices() = default;

  virtual std::string ClipboardText() const { return clipboard_; }
  virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }
  virtual uint32_t DoubleClickTime() const { return 500; }
  // A modal box ("Error", "Shader Error"); here one line on standard error and the console.
  virtual void ShowMessageBox(std::string_view caption, std::string_view text);

  TVORN3_Console& Console() { return console_; }
  // Writes one UTF-8 line to the console.
  void ConsoleWrite(std::string_view line) const;
  TDataFiles& DataFiles() { return dataFiles_; }
  const TDataFiles& DataFiles() const { return dataFiles_; }

 private:
  std::string clipboard_;
  TVORN3_Console console_;
  TDataFiles dataFiles_;  // after console_: it writes refusals there
};
