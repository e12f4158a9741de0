/*
 * Renders elements through the real GL object into a 128 x 128 offscreen context and checks
 * individual pixels. The tests cover fills, vertical gradients, bevels, inner borders,
 * nearest-filtered textures, scissor clipping, alpha blending and per-element shaders. `Draw`
 * clears, renders and finishes the frame. `At` reads a pixel back with y measured from the top.
 * `Near` compares colours with a tolerance, so rasterisation and blending rounding do not fail the
 * checks.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdlib>

#include "GLTestContext.h"
#include "QGUI/core/Context.h"
#include "QGUI/core/Desktop.h"
#include "QGUI/core/Element.h"
#include "QGUI/core/Modules.h"
#include "TestImages.h"
#include "TextureFolder.h"

namespace {

using Pixel = std::array<uint8_t, 4>;
constexpr int kSize = 128;
// The colour read back where nothing was drawn, which marks uncovered pixels.
constexpr Pixel kClear{58, 58, 73, 255};

// Compares only red, green and blue, each within `tolerance`, and ignores alpha.
bool Near(Pixel a, Pixel b, int tolerance = 8) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

// A GUI drawn through the real GL object, with pixels read back in window
// coordinates (y from the top).
class ElementGLTest : public ::testing::Test {
 protected:
  ElementGLTest() {
    ctx.gl().Begin2D(0, 0);  // the quad program, before the scratch folder stands in for the data
    // A frame delta of zero keeps any time-driven state fixed across draws. The desktop is made
    // transparent so bare areas read back as `kClear`.
    TQGUI_Services services = modules.Services();
    services.frameDelta = [] { return 0.0; };
    gui = std::make_unique<TQGUI_Context>(services);
    gui->CreateDesktop().col1 = {0, 0, 0, 0};
    gui->Resize(kSize, kSize);
  }
  // The GUI is released explicitly in the destructor body, while the GL context and modules are
  // still alive.
  ~ElementGLTest() override { gui.reset(); }

  TQGUI_Element& Panel(int x, int y, int w, int h, TQGUIColour colour, int parent = 0) {
    TQGUI_Element& e = *gui->Registry().CreateElement(TYPE_ELEMENT, parent);
    e.SetBounds(x, y, w, h);
    e.col1 = colour;
    return e;
  }
  // `glFinish` makes sure the frame is complete before the test reads pixels back.
  void Draw() {
    TOGL& gl = ctx.gl();
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.SetBlend(true);
    gl.Begin2D(0, 0);
    gui->Render();
    glFinish();
  }
  // GL rows count from the bottom, so window y 0 is read from row 127.
  Pixel At(int x, int y) { return ctx.Pixel(x, kSize - 1 - y); }

  GLTestContext ctx{kSize, kSize};
  TQGUI_Modules modules{&ctx.gl(), ctx.platform()};
  std::unique_ptr<TQGUI_Context> gui;
};

TEST_F(ElementGLTest, FillGradientBevelBorderAndTextureLandOnTheirPixels) {
  TextureFolder folder(ctx.platform());
  // 2 x 2: top row red, green; bottom row blue, white.
  folder.Write("quad.png", EncodePNG(MakePngSpec(2, 2, PNG_COLOR_TYPE_RGB, 8, false,
                                                 {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255})));
  Panel(0, 0, 20, 10, {1, 0, 0, 1});
  TQGUI_Element& gradient = Panel(30, 0, 20, 40, {1, 1, 1, 1});
  gradient.gradient = true;
  gradient.gradientCol1 = {1, 0, 0, 1};
  gradient.gradientCol2 = {0, 0, 1, 1};
  TQGUI_Element& bevelled = Panel(60, 0, 20, 20, {0, 1, 0, 1});
  bevelled.bevel = true;
  bevelled.bevelCol1 = {1, 1, 1, 0};
  bevelled.bevelCol2 = {0, 0, 0, 0};
  TQGUI_Element& bordered = Panel(90, 0, 20, 20, {0, 0, 0, 0});
  bordered.borderType = 1;
  bordered.borderSize = 3;
  bordered.borderColour = {1, 1, 0, 1};
  TQGUI_Element& textured = Panel(0, 60, 40, 40, {1, 1, 1, 1});
  textured.SetTexture("quad.png");
  // With linear filtering off, each of the four texels fills a clean 20 x 20 quarter of the 40 x
  // 40 element, with no blending at the centre.
  textured.Slot(SLOT_MAIN).linear = false;
  Draw();

  EXPECT_TRUE(Near(At(0, 0), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(19, 9), {255, 0, 0, 255}));
  // A 20-wide panel covers x 0..19, so x 20 and y 10 are already outside it.
  EXPECT_TRUE(Near(At(20, 5), kClear));
  EXPECT_TRUE(Near(At(10, 10), kClear));
  // The gradient's first colour is at the top.
  EXPECT_TRUE(Near(At(40, 1), {250, 0, 5, 255}, 12));
  EXPECT_TRUE(Near(At(40, 38), {5, 0, 250, 255}, 12));
  EXPECT_TRUE(Near(At(40, 20), {128, 0, 128, 255}, 12));
  // Bevel: light top-left, dark bottom-right, green inside.
  EXPECT_TRUE(Near(At(65, 0), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(60, 10), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(79, 10), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(At(65, 19), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(At(70, 10), {0, 255, 0, 255}));
  // An inner border three pixels wide around a transparent body.
  EXPECT_TRUE(Near(At(90, 10), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(At(92, 10), {255, 255, 0, 255}));
  // A border of size 3 covers x 90..92, so x 93 shows the transparent body.
  EXPECT_TRUE(Near(At(93, 10), kClear));
  EXPECT_TRUE(Near(At(100, 19), {255, 255, 0, 255}));
  // The image's top row is at the element's top.
  EXPECT_TRUE(Near(At(5, 65), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(35, 65), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At(5, 95), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(At(35, 95), {255, 255, 255, 255}));
  EXPECT_EQ(ctx.Error(), GLenum(GL_NO_ERROR));
}

// The child would reach 80, but it is clipped at the parent's edge of 50. Scissor testing must be
// off again after rendering.
TEST_F(ElementGLTest, AScissoredParentClipsItsChild) {
  TQGUI_Element& parent = Panel(10, 10, 40, 40, {0, 0, 1, 1});
  parent.scissor = true;
  Panel(20, 20, 60, 60, {1, 0, 0, 1}, parent.id);
  Draw();
  EXPECT_TRUE(Near(At(15, 15), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(At(35, 35), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(49, 49), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(50, 45), kClear));
  EXPECT_TRUE(Near(At(45, 51), kClear));
  EXPECT_TRUE(Near(At(70, 70), kClear));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_EQ(ctx.Error(), GLenum(GL_NO_ERROR));
}

// Half-transparent blue over red blends to about 128 in both channels.
TEST_F(ElementGLTest, HalfTransparentElementsBlendOverWhatIsBelow) {
  Panel(0, 0, 50, 50, {1, 0, 0, 1});
  TQGUI_Element& over = Panel(0, 0, 50, 50, {0, 0, 1, 1});
  over.alpha = 0.5f;
  Draw();
  EXPECT_TRUE(Near(At(25, 25), {128, 0, 128, 255}, 10));
}

// Out of ten sample points inside the shaded rectangle, more than five must differ from both the
// clear colour and the red fill. The points outside the rectangle stay clear.
TEST_F(ElementGLTest, AnElementShaderDrawsItsRectangleAndABrokenOneLeavesTheFill) {
  TQGUI_Element& shaded = Panel(10, 10, 60, 40, {1, 0, 0, 1});
  shaded.LoadShader("plasma", 60, 40);
  ASSERT_NE(shaded.Shader(), nullptr);
  Draw();
  int changed = 0;
  for (int x = 15; x < 65; x += 5) changed += !Near(At(x, 30), kClear) && !Near(At(x, 30), {255, 0, 0, 255});
  EXPECT_GT(changed, 5);
  EXPECT_TRUE(Near(At(75, 30), kClear));
  EXPECT_TRUE(Near(At(30, 55), kClear));
  // The quads drawn after it still go through the quad program.
  Panel(80, 80, 10, 10, {0, 1, 0, 1});
  Draw();
  EXPECT_TRUE(Near(At(85, 85), {0, 255, 0, 255}));

  // A shader that fails to load raises exactly one "Shader Error" message and leaves no shader on
  // the element, so the element draws its blue fill instead.
  const auto& messages = ctx.platform().messages;
  const size_t before = messages.size();
  TQGUI_Element& broken = Panel(90, 10, 20, 20, {0, 0, 1, 1});
  broken.LoadShader("no such shader", 20, 20);
  EXPECT_EQ(broken.Shader(), nullptr);
  ASSERT_EQ(messages.size(), before + 1);
  EXPECT_EQ(messages.back().caption, "Shader Error");
  Draw();
  EXPECT_TRUE(Near(At(100, 20), {0, 0, 255, 255}));
  EXPECT_EQ(ctx.Error(), GLenum(GL_NO_ERROR));
}

}  // namespace
