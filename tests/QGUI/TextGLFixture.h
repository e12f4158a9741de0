/*
 * Draws text widgets into a 128-pixel-square GL context through the real GL object and fonts, and
 * reads pixels back for assertions. Draw clears, enables blending and renders the tree, and At
 * flips y so tests work in window coordinates. The frame delta is always 0 and the tick count
 * reads the fixture's now, so tests move time by assigning to it.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>

#include "GLTestContext.h"
#include "QGUI/core/Context.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/core/Element.h"
#include "QGUI/core/Modules.h"

// Text widgets drawn through the real GL object with the build's fonts; pixels are
// read back in window coordinates (y from the top).
class TextGLTest : public ::testing::Test {
 public:
  using Pixel = std::array<uint8_t, 4>;

 protected:
  static constexpr int kSize = 128;
  static constexpr Pixel kClear{58, 58, 73, 255};

  TextGLTest() {
    ctx.gl().Begin2D(0, 0);
    TQGUI_Services services = modules.Services();
    services.frameDelta = [] { return 0.0; };
    services.tickCount = [this] { return now; };
    gui = std::make_unique<TQGUI_Context>(services);
    gui->CreateDesktop().col1 = {0, 0, 0, 0};
    // The GUI is sized as the GL context, so element coordinates are window pixels.
    gui->Resize(kSize, kSize);
  }
  // gui is declared last, so it goes before the modules and the context it draws with.
  ~TextGLTest() override { gui.reset(); }

  template <class T>
  T& Make(int32_t type) {
    // The element is cast to T unchecked, so T must match the type created.
    return static_cast<T&>(*gui->Registry().CreateElement(type, 0));
  }
  void Draw() {
    TOGL& gl = ctx.gl();
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.SetBlend(true);
    gl.Begin2D(0, 0);
    gui->Render();
    // glFinish waits for drawing to complete before pixels are read back.
    glFinish();
  }
  // Read-back rows count from the bottom, so y = 0 reads row 127.
  Pixel At(int x, int y) { return ctx.Pixel(x, kSize - 1 - y); }
  // Pixels of the rectangle that `test` accepts.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& test) {
    // The rectangle is half-open: x0 <= x < x1 and y0 <= y < y1.
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += test(At(x, y)) ? 1 : 0;
    return count;
  }
  static bool Near(Pixel a, Pixel b, int tolerance = 8) {
    // Only red, green and blue are compared, each within the tolerance; alpha is ignored.
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
  }

  GLTestContext ctx{kSize, kSize};
  TQGUI_Modules modules{&ctx.gl(), ctx.platform()};
  TOGL_Font_Manager& fonts = modules.fonts;
  uint32_t now = 250;
  std::unique_ptr<TQGUI_Context> gui;
};
