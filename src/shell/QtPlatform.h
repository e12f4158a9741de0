#pragma once
#include "platform/PlatformServices.h"

// Fixes number formatting to "." whatever the user's locale. Call once the QApplication
// exists.
void InstallQtPlatform();

// The clipboard, the double-click time and the message boxes as Qt has them.
class TQtPlatformServices : public TPlatformServices {
 public:
  using TPlatformServices::TPlatformServices;
  std::string ClipboardText() const override;
  void SetClipboardText(const std::string& text) override;
  uint32_t DoubleClickTime() const override;
  void ShowMessageBox(std::string_view caption, std::string_view text) override;
};
