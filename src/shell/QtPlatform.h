#pragma once
#include "platform/PlatformServices.h"

// Installs the Qt message boxes and fixes number formatting to "." whatever the user's
// locale. Call once the QApplication exists.
void InstallQtPlatform();

// The clipboard and the double-click time as Qt has them.
class TQtPlatformServices : public TPlatformServices {
 public:
  std::string ClipboardText() const override;
  void SetClipboardText(const std::string& text) override;
  uint32_t DoubleClickTime() const override;
};
