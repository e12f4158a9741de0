/*
 * Renders unit lists into a GL context and reads back pixels. The first test checks where one
 * cell's picture, background rim and bar strip land. The second renders the same cells twice, once
 * without and once with a drawn-cell hook, then compares the pixels and the number of quad draw
 * calls.
 */
#include <png.h>

#include <vector>

#include "QGUI/widgets/UnitList.h"
#include "TestImages.h"
#include "TextureFolder.h"
#include "WidgetGLFixture.h"

TEST_F(WidgetGLTest, AUnitListCellShowsItsPictureBackgroundAndBar) {
  std::vector<uint8_t> yellow(4 * 4 * 4, 255);
  // Every byte starts at 255 and the blue byte of each texel becomes 0, so the picture is opaque
  // yellow.
  for (size_t i = 2; i < yellow.size(); i += 4) yellow[i] = 0;
  const GLuint picture = ctx.gl().CreateTexture(4, 4, GL_RGBA, GL_RGBA, yellow.data(), false, true);
  auto& list = static_cast<TQGUI_UnitList&>(Make(TYPE_UNITLIST, 0, 0, 100, 100));
  TQGUI_UnitListHooks hooks;
  // One 40 x 30 cell: spacing (100 - 46) / 2 = 27, so its origin is (27, 0).
  hooks.getLayout = [](int32_t, TQGUI_UL_Layout& layout) { layout = {1, 1, 40, 30, 0, 0, 1, false}; };
  hooks.getCellData = [&](int32_t, int32_t, TQGUI_UL_UpdateUnitData& data) {
    data.texture = picture;
    data.showBackground = true;
    data.backgroundColour = {0, 0, 1, 1};
    data.bar1Value = 0.5f;
    data.bar1Colour = {0, 1, 0, 1};
  };
  list.InstallHooks(hooks, 0);
  Draw();
  const int x = 27, y = 0;
  // The picture covers 40 x 30 pixels from (x + 3, y + 3), so the two probes hit its first and
  // last pixels.
  EXPECT_TRUE(Near(At(x + 3, y + 3), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(At(x + 42, y + 32), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(At(x + 2, y + 10), {0, 0, 255, 255}));  // the background's one-pixel rim
  EXPECT_TRUE(Near(At(x + 43, y + 10), {0, 0, 255, 255}));
  // One pixel further out lies outside the background, so the clear colour shows.
  EXPECT_TRUE(Near(At(x + 1, y + 10), kClear));
  // The bar strip below: green for half the cell, black after.
  EXPECT_TRUE(Near(At(x + 5, y + 35), {0, 255, 0, 255}));
  // Half of 40 is 20 green pixels from x + 3, so x + 22 is the bar's last pixel.
  EXPECT_TRUE(Near(At(x + 22, y + 36), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At(x + 30, y + 35), {0, 0, 0, 255}));
  // The strip ends before y + 39, and with no second bar nothing is drawn there.
  EXPECT_TRUE(Near(At(x + 30, y + 39), kClear));
  ctx.gl().DeleteTexture(picture);
  // Checking the error state after deleting the texture catches any GL error raised while drawing.
  EXPECT_EQ(ctx.Error(), GLenum(GL_NO_ERROR));
}

// Cells far enough apart draw their pictures and bars first and what lies over the
// pictures after: the same pixels as one cell at a time (the order a drawn-cell hook
// keeps), in fewer draw calls. Crowded cells, whose badges reach the next row, keep that order.
TEST_F(WidgetGLTest, SeparateCellsDrawThePixelsOfOneCellAtATimeInFewerCalls) {
  TextureFolder folder(ctx.platform(), {"fonts", "shaders"});
  PngSpec strip = MakePngSpec(80, 24, PNG_COLOR_TYPE_RGB, 8, false);
  // Each row of the 80 x 24 badge strip has a blue ramp, i % 80 * 3, so the part of the strip a
  // badge samples shows in the pixels.
  for (int i = 0; i < 80 * 24; ++i) strip.samples.insert(strip.samples.end(), {250, 200, uint16_t(i % 80 * 3)});
  folder.Write("digits.png", EncodePNG(strip));
  std::vector<GLuint> pictures;
  for (uint8_t shade : {60, 120, 180, 240}) {
    std::vector<uint8_t> rgba(4 * 4 * 4, shade);
    for (size_t i = 3; i < rgba.size(); i += 8) rgba[i] = 0;  // see-through texels over the background
    pictures.push_back(ctx.gl().CreateTexture(4, 4, GL_RGBA, GL_RGBA, rgba.data(), false, true));
  }
  auto& list = static_cast<TQGUI_UnitList&>(Make(TYPE_UNITLIST, 0, 0, 128, 128));
  list.SetSlotTexture(SLOT_TEXTURE2, "digits.png");
  TQGUI_UnitListHooks hooks;
  // The data varies with the cell index, so neighbouring cells differ in picture, colours, bar
  // length, badges and overlay, and only cell 4 has a caption.
  hooks.getCellData = [&](int32_t, int32_t cell, TQGUI_UL_UpdateUnitData& data) {
    data.badge1 = cell % 10;
    data.badge2 = (cell + 3) % 10;
    data.texture = pictures[size_t(cell) % pictures.size()];
    data.showBackground = true;
    data.backgroundColour = {0.2f, 0.3f, float(cell) / 10, 1};
    data.bar1Value = float(cell + 1) / 10;
    data.bar1Colour = {0, 1, 0, 1};
    data.showBar2 = true;
    data.bar2Value = 0.5f;
    data.bar2Colour = {1, 0, 0, 1};
    data.showOverlay = cell % 2 == 1;
    data.overlayColour = {1, 0, 1, 1};
    data.caption = cell == 4 ? "4" : "";
  };
  // The first pass keeps rows 14 pixels apart; the second packs them with no vertical gap.
  for (int32_t gapY : {14, 0}) {
    hooks.getLayout = [gapY](int32_t, TQGUI_UL_Layout& layout) { layout = {3, 4, 20, 20, 4, gapY, 10, false}; };
    std::vector<uint8_t> pixels[2];
    int calls[2] = {};
    for (int oneByOne = 0; oneByOne < 2; ++oneByOne) {
      // hooks is reused across passes, so onCellDrawn is cleared first; a non-null hook makes the
      // list draw one cell at a time.
      hooks.onCellDrawn = nullptr;
      if (oneByOne) hooks.onCellDrawn = [](int32_t, int32_t, const TQGUI_UL_Layout&, int32_t, int32_t) {};
      list.InstallHooks(hooks, 0);
      const int before = ctx.gl().QuadDrawCalls();
      Draw();
      // Only the quad draw calls made by this Draw are counted.
      calls[oneByOne] = ctx.gl().QuadDrawCalls() - before;
      pixels[oneByOne] = ctx.Pixels();
    }
    EXPECT_TRUE(pixels[0] == pixels[1]) << gapY;
    EXPECT_GT(Count(0, 0, kSize, kSize, [](Pixel p) { return p[1] == 255 && p[0] == 0; }), 20) << "bars drawn";
    if (gapY > 10) {
      // Separate cells must save more than five draw calls, while crowded cells only have to match
      // the pixels.
      EXPECT_LT(calls[0] + 5, calls[1]);
    }
  }
  for (GLuint picture : pictures) ctx.gl().DeleteTexture(picture);
  EXPECT_EQ(ctx.Error(), GLenum(GL_NO_ERROR));
}
