/*
 * Keeps console lines as UTF-8 and message boxes as caption and text pairs, instead of showing
 * them.
 */
#include "RecordingPlatform.h"

#include "platform/Text.h"

// Uses the test binary folder that the build passes in.
RecordingPlatform::RecordingPlatform() : RecordingPlatform(ZQ_TEST_BIN_DIR) {}

RecordingPlatform::RecordingPlatform(std::filesystem::path folder) : TPlatformServices(std::move(folder)) {
  Console().SetSink([this](std::u16string_view line) { lines.push_back(ToUtf8(line)); });
}

void RecordingPlatform::ShowMessageBox(std::string_view caption, std::string_view text) {
  messages.push_back({std::string(caption), std::string(text)});
}
