// Batched quads, and glyphs copied from the atlas, against quads drawn one by one, on a
// headless context.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "GLTestContext.h"
#include "font/FontManager.h"

namespace {

constexpr int kWidth = 320, kHeight = 200;

// Fills, gradients, a textured quad, text in two fonts with and without outline, more
// colours than one batch has setting entries, and clip changes.
void DrawMixedScene(TOGL& gl, TOGL_Font_Manager& fonts) {
  static const uint8_t kChecker[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  TOGL_Font_Base* trebuchet = fonts.GetFont("\\fonts\\Trebuchet MS_70_Fixed_16_2.DFF", 0.4L);
  TOGL_Font_Base* courier = fonts.GetFont("\\fonts\\Courier New_70_Fixed_16_2.DFF", 0.3L);
  ASSERT_TRUE(trebuchet && courier);
  GLuint checker = gl.CreateTexture(2, 2, GL_RGBA, GL_RGBA, kChecker, false, true);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.SetBlend(true);
  gl.Begin2D(0, 0);
  for (int i = 0; i < 90; ++i) {
    gl.BindTexture(0, gl.whiteTexture);
    gl.SetQuadType(QT_Textured);
    gl.SetColour(i / 90.0f, 1 - i / 90.0f, 0.5f, 0.75f);
    gl.DrawQuad(float(i * 3), 0, 12, 12, 0, 0, 1, 1);
  }
  gl.SetQuadType(QT_Gradient);
  gl.SetColour(1, 0, 0, 1);
  gl.SetColour2(0, 0, 1, 1);
  gl.DrawQuad(0, 20, 60, 40, 0, 0, 1, 1);
  gl.SetQuadType(QT_Textured);
  gl.SetColour(1, 1, 1, 1);
  gl.BindTexture(0, checker);
  gl.DrawQuad(70, 20, 30, 30, 0, 0, 1, 1);
  gl.SetGrayscale(true);
  gl.DrawQuad(105, 20, 30, 30, 0, 0, 1, 1);
  gl.SetGrayscale(false);
  trebuchet->SetColour(1, 1, 0.2f, 1);
  trebuchet->DrawText(u"Batched text, one page", 5, 70);
  trebuchet->SetOutline(true);
  trebuchet->DrawText(u"Outlined", 200, 70);
  trebuchet->SetOutline(false);
  gl.SetScissor(10, 30, 150, 40);
  gl.EnableScissor(true);
  courier->SetColour(0.2f, 1, 1, 1);
  courier->DrawText(u"Clipped Courier over a fill", 0, 120);
  gl.BindTexture(0, gl.whiteTexture);
  gl.SetQuadType(QT_Textured);
  gl.SetColour(1, 1, 1, 0.3f);
  gl.DrawQuad(20, 40, 200, 20, 0, 0, 1, 1);
  gl.SetScissor(100, 0, 60, 200);
  courier->SetColour(1, 0.5f, 0, 1);
  courier->DrawText(u"Another clip", 90, 150);
  gl.EnableScissor(false);
  gl.SetBlend(false);
  trebuchet->SetColour(1, 1, 1, 1);
  trebuchet->DrawText(u"No blend", 200, 180);
  gl.DeleteTexture(checker);
}

}  // namespace

// Batching draws the very pixels of one quad a draw; the glyph atlas moves text pixels by
// at most the 8-bit rounding of the coverage it keeps (kAtlasLevels), and nothing else.
TEST(QuadBatchGL, BatchedQuadsAndAtlasGlyphsDrawThePixelsOfPlainQuadsFlushedOneByOne) {
  constexpr int kAtlasLevels = 2;
  struct Run {
    bool each, atlas;
    std::vector<uint8_t> pixels;
    int calls = 0;
  };
  std::array<Run, 4> runs = {Run{false, true, {}}, Run{true, true, {}}, Run{true, false, {}}, Run{false, false, {}}};
  for (Run& run : runs) {
    GLTestContext ctx(kWidth, kHeight);
    TOGL_Font_Manager fonts(&ctx.gl(), ctx.platform().DataFiles());
    ctx.gl().SetFlushEveryQuad(run.each);
    ctx.gl().SetGlyphCache(run.atlas);
    DrawMixedScene(ctx.gl(), fonts);
    run.pixels = ctx.Pixels();
    run.calls = ctx.gl().QuadDrawCalls();
    EXPECT_EQ(ctx.gl().Glyphs().Glyphs() > 0, run.atlas);
    EXPECT_EQ(ctx.Error(), static_cast<GLenum>(GL_NO_ERROR));
  }
  const std::vector<uint8_t>& batched = runs[0].pixels;
  ASSERT_EQ(batched.size(), runs[2].pixels.size());
  EXPECT_EQ(batched, runs[1].pixels);
  int worst = 0;
  size_t moved = 0;
  for (size_t i = 0; i < batched.size(); ++i) {
    const int difference = std::abs(int(batched[i]) - int(runs[2].pixels[i]));
    worst = std::max(worst, difference);
    moved += difference != 0;
  }
  EXPECT_LE(worst, kAtlasLevels) << moved << " channels moved";
  size_t inked = 0;
  for (size_t i = 0; i < batched.size(); i += 4) inked += batched[i] != 58 || batched[i + 2] != 73;
  EXPECT_GT(inked, size_t(kWidth * kHeight / 10)) << "the scene drew something";
  EXPECT_GT(runs[2].calls, 150);
  EXPECT_LT(runs[3].calls * 4, runs[2].calls);
}

// Mixed-case text takes glyphs from several pages of a font; from the atlas it is one batch.
TEST(QuadBatchGL, TenThousandGlyphsFromSeveralPagesTakeAFewDrawCalls) {
  int calls[2] = {};
  for (bool atlas : {false, true}) {
    GLTestContext ctx(kWidth, kHeight);
    TOGL_Font_Manager fonts(&ctx.gl(), ctx.platform().DataFiles());
    TOGL& gl = ctx.gl();
    gl.SetGlyphCache(atlas);
    TOGL_Font_Base* font = fonts.GetFont("\\fonts\\Tahoma_70_Fixed_16_2.DFF", 0.17L);
    ASSERT_NE(font, nullptr);
    gl.Begin2D(0, 0);
    font->SetColour(1, 1, 1, 1);
    const std::u16string line = u"The Quick Brown Fox Jumps Over Lazy Dogs";  // 40 glyphs a line
    font->DrawText(line, 0, 0);  // each glyph's first use draws it into the atlas
    gl.FlushQuads();
    const int before = gl.QuadDrawCalls();
    for (int i = 0; i < 250; ++i) font->DrawText(line, i % 5 * 60, i / 5 * 4);
    gl.FlushQuads();
    calls[atlas] = gl.QuadDrawCalls() - before;
    EXPECT_EQ(ctx.Error(), static_cast<GLenum>(GL_NO_ERROR));
  }
  EXPECT_GT(calls[0], 1000) << "the glyphs lie on several pages";
  EXPECT_LE(calls[1], 20);
}

TEST(QuadBatchGL, ARunOfTextFromOnePageIsOneDrawCall) {
  GLTestContext ctx(kWidth, kHeight);
  TOGL_Font_Manager fonts(&ctx.gl(), ctx.platform().DataFiles());
  TOGL& gl = ctx.gl();
  // Capitals, digits and blanks all lie on this font's first page; drawn through the field.
  TOGL_Font_Base* font = fonts.GetFont("\\fonts\\Courier New_70_Fixed_16_2.DFF", 0.3L);
  ASSERT_NE(font, nullptr);
  gl.SetGlyphCache(false);
  gl.Begin2D(0, 0);
  font->SetColour(1, 1, 1, 1);
  const int before = gl.QuadDrawCalls();
  for (int line = 0; line < 10; ++line) font->DrawText(u"THE QUICK BROWN FOX JUMPS 0123456789", 2, 10 + line * 18);
  gl.FlushQuads();
  EXPECT_EQ(gl.QuadDrawCalls() - before, 1);
  EXPECT_EQ(ctx.Error(), static_cast<GLenum>(GL_NO_ERROR));
}
