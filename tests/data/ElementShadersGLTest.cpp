// Every element vertex stage linked with every element fragment shader of the build's
// data, drawn as an element quad would be and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "GLTestContext.h"

namespace fs = std::filesystem;

namespace {

using Pixel = std::array<uint8_t, 4>;

constexpr int kWidth = 96;
constexpr int kHeight = 64;
// The element: x, y (from the bottom), width, height.
constexpr int kX = 16, kY = 12, kW = 60, kH = 40;
// Every pixel outside the element must read exactly this colour in both frames.
const Pixel kClear = {58, 58, 73, 255};

// The read-back RGBA pixels, row by row with row 0 at the bottom, matching kY.
struct Frame {
  std::vector<uint8_t> pixels;
  Pixel At(int x, int y) const {
    const uint8_t* p = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

// Takes the largest difference over red, green and blue, ignoring alpha: (10, 20, 30) against (12,
// 25, 30) gives 5.
int Difference(Pixel a, Pixel b) {
  int most = 0;
  for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(a[c]) - int(b[c])));
  return most;
}

// The bounds are half-open: x runs from 16 to 75 and y from 12 to 51.
bool InElement(int x, int y) { return x >= kX && x < kX + kW && y >= kY && y < kY + kH; }

class ElementShaders : public ::testing::TestWithParam<std::tuple<int, std::string>> {
 protected:
  // Clears the frame, then draws the element quad with a white texture and texture coordinates
  // 0..1. The uniforms are set inside the callback so they apply to the program used for this
  // draw.
  Frame Draw(TGLSL_Program& program, float time) {
    TOGL& gl = ctx.gl();
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.SetBlend(true);
    gl.Begin2D(0, 0);
    gl.BindTexture(0, gl.whiteTexture);
    GLint resolution = program.UniformLocation("iResolution");
    GLint globalTime = program.UniformLocation("iGlobalTime");
    GLint mouse = program.UniformLocation("iMouse");
    gl.DrawQuadWithProgram(
        program,
        [&] {
          program.SetUniform2f(resolution, kW, kH);
          program.SetUniform1f(globalTime, time);
          program.SetUniform4f(mouse, 0, 0, 0, 0);
        },
        kX, kY, kW, kH, 0, 0, 1, 1);
    return {ctx.Pixels()};
  }

  GLTestContext ctx{kWidth, kHeight};
};

}  // namespace

TEST_P(ElementShaders, DrawAnAnimatedTranslucentElementAndNothingElse) {
  auto [major, name] = GetParam();
  fs::path folder = fs::path(ZQ_TEST_BIN_DIR) / "shaders";
  TGLSL_Program program(&ctx.gl(), ctx.platform());
  // The vertex stage is chosen by major version, as in QGUI3.vglsl, and the fragment shader by
  // name.
  program.LoadFiles(folder / ("QGUI" + std::to_string(major) + ".vglsl"), folder / (name + ".fglsl"));
  // When linking fails, the first platform message is shown as the reason.
  ASSERT_TRUE(program.Linked()) << (ctx.platform().messages.empty() ? "" : ctx.platform().messages[0].text);
  EXPECT_TRUE(ctx.platform().messages.empty());
  // Each of these uniforms must be active in the linked program, with a location of 0 or more.
  for (const char* uniform : {"iResolution", "iGlobalTime", "QS", "TO", "ProjMatrix"})
    EXPECT_GE(program.UniformLocation(uniform), 0) << uniform;

  // Two draws at different times let the test see whether the shader animates.
  Frame early = Draw(program, 0.5f);
  Frame late = Draw(program, 1.75f);
  int inside = 0, drawn = 0, changed = 0, dark = 0;
  std::set<uint32_t> colours;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Pixel p = early.At(x, y);
      if (!InElement(x, y)) {
        ASSERT_EQ(p, kClear) << "outside the element at " << x << "," << y;
        ASSERT_EQ(late.At(x, y), kClear);
        continue;
      }
      ++inside;
      // A pixel counts as drawn, or as changed, when some channel differs by more than 4.
      drawn += Difference(p, kClear) > 4;
      changed += Difference(p, late.At(x, y)) > 4;
      dark += p[0] + p[1] + p[2] < 12;
      // Packs red, green and blue into 24 bits so the set counts distinct colours.
      colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
  }
  // More than 90% of the pixels inside the element must be drawn, fewer than half near black, more
  // than 20 colours present and over 5% changed between the two times.
  EXPECT_GT(drawn, inside * 9 / 10) << "the element shows over the clear colour";
  EXPECT_LT(dark, inside / 2) << "not black";
  EXPECT_GT(colours.size(), 20u) << "not one flat colour";
  EXPECT_GT(changed, inside / 20) << "it moves with iGlobalTime";
  EXPECT_EQ(ctx.Error(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(EveryStageAndShader, ElementShaders,
                         ::testing::Combine(::testing::Values(2, 3, 4), ::testing::Values("plasma", "tunnel", "glow")),
                         [](const auto& info) {
                           // Gives names such as plasma_QGUI3.
                           return std::get<1>(info.param) + "_QGUI" + std::to_string(std::get<0>(info.param));
                         });
