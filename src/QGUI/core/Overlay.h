#pragma once
#include <cstdint>

// Drawn over the whole tree, and offered the host's pointer and keys before the tree
// gets them: the element inspector. An event it returns true for never reaches the tree.
class TQGUI_Overlay {
 public:
  virtual ~TQGUI_Overlay() = default;
  virtual bool MouseMove(int32_t x, int32_t y) = 0;
  virtual bool MouseDown(uint8_t button, int32_t x, int32_t y) = 0;
  virtual bool MouseUp(uint8_t button, int32_t x, int32_t y) = 0;
  virtual bool MouseWheel(int32_t x, int32_t y, int16_t delta) = 0;
  virtual bool KeyDown(int32_t key) = 0;
  virtual void Draw() = 0;
};
