/*
 * Headless platform services: a message box becomes one line, written to standard error and to the
 * console that also receives the data files' refusals.
 */
#include "platform/PlatformServices.h"

#include <cstdio>

#include "platform/Text.h"

TPlatformServices::TPlatformServices(std::filesystem::path dataFolder) : dataFiles_(std::move(dataFolder), &console_) {}

void TPlatformServices::ShowMessageBox(std::string_view caption, std::string_view text) {
  std::string line = std::string(caption) + ": " + std::string(text);
  // Line breaks become spaces so the message stays one line, e.g. "a\r\nb" prints as "a  b".
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  std::fprintf(stderr, "%s\n", line.c_str());
  ConsoleWrite(line);
}

void TPlatformServices::ConsoleWrite(std::string_view line) const { console_.Write(ToUtf16(line)); }
