/*
 * Draws a GUI tree into a 128 by 128 GL context with the real GL object and fonts, and reads
 * pixels back for assertions. Make creates an element and sets its bounds in one step, and Draw
 * clears, enables blending and renders. At flips y so tests work in window coordinates. The frame
 * delta is always 0.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "GLTestContext.h"
#include "QGUI/core/Context.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/core/Element.h"
#include "QGUI/core/Modules.h"

// A GUI on the real GL object with the build's fonts, 128 x 128, pixels read back in
// window coordinates (y from the top).
class WidgetGLTest : public ::testing::Test {
 protected:
  using Pixel = std::array<uint8_t, 4>;
  static constexpr int kSize = 128;
  static constexpr Pixel kClear{58, 58, 73, 255};

  WidgetGLTest() {
    ctx.gl().Begin2D(0, 0);
    TQGUI_Services services = modules.Services();
    services.frameDelta = [] { return 0.0; };
    gui = std::make_unique<TQGUI_Context>(services);
    gui->CreateDesktop().col1 = {0, 0, 0, 0};
    // The GUI is sized as the GL context, so element bounds are window pixels.
    gui->Resize(kSize, kSize);
  }
  ~WidgetGLTest() override { gui.reset(); }

  TQGUI_Element& Make(int32_t type, int x, int y, int w, int h, int parent = 0) {
    TQGUI_Element& e = *gui->Registry().CreateElement(type, parent);
    e.SetBounds(x, y, w, h);
    return e;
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
  static bool Near(Pixel a, Pixel b, int tolerance = 8) {
    // Each colour channel may differ by the tolerance, and alpha is ignored: (200, 0, 0) is near
    // (205, 3, 0) at the default 8.
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
  }
  // Pixels of the window rectangle for which `test` holds.
  template <class Test>
  int Count(int x, int y, int w, int h, Test test) {
    // Covers w by h pixels starting at (x, y). The test's bool result is added as 0 or 1.
    int n = 0;
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px) n += test(At(px, py));
    return n;
  }

  GLTestContext ctx{kSize, kSize};
  TQGUI_Modules modules{&ctx.gl(), ctx.platform()};
  TOGL_Font_Manager& fonts = modules.fonts;
  std::unique_ptr<TQGUI_Context> gui;
};
