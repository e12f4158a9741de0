#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLTestContext.h"
#include "RecordingPlatform.h"
#include "app/App.h"
#include "gl/OGL.h"
#include "headless/EglSurface.h"

namespace {

// The platform of an app made on a RecordingPlatform.
RecordingPlatform& Recorded(TZQApp& app) { return static_cast<RecordingPlatform&>(app.Platform()); }

}  // namespace

TEST(AppGL, StartWritesTheFiveConsoleLinesAndTheInfoPage) {
  TEglSurface surface(320, 200);
  TZQApp app({}, std::make_unique<RecordingPlatform>());
  const std::vector<std::string>& console = Recorded(app).lines;
  ASSERT_TRUE(app.Start(&surface, 320, 200));
  ASSERT_EQ(console.size(), 5u);
  EXPECT_EQ(console[0], "Vendor: " + GLString(GL_VENDOR));
  EXPECT_EQ(console[1].rfind("Renderer: ", 0), 0u);
  EXPECT_EQ(console[2], "Version: " + GLString(GL_VERSION));
  EXPECT_EQ(console[3], "");
  EXPECT_EQ(console[4], "Resolution: 320x200");

  std::vector<std::string> info = app.InfoLines();
  ASSERT_GT(info.size(), 9u);
  EXPECT_EQ(info[3], "");
  EXPECT_EQ(info[4], "Settings:");
  EXPECT_EQ(info[5], "Multisample: False");
  EXPECT_EQ(info[7], "OGL Extentions:");
  for (size_t i = 8; i < info.size(); ++i) EXPECT_EQ(info[i].find(' '), std::string::npos) << info[i];
  EXPECT_NE(std::find(info.begin(), info.end(), "GL_ARB_instanced_arrays"), info.end());
}

TEST(AppGL, FramesDrawUntilCloseAndLeaveNoErrorPending) {
  TEglSurface surface(64, 48);
  TZQApp app({}, std::make_unique<RecordingPlatform>());
  ASSERT_TRUE(app.Start(&surface, 64, 48));
  for (int i = 0; i < 3; ++i) app.Frame();
  EXPECT_EQ(app.FramesDrawn(), 3);
  // The shipped interface leaves the top-left corner bare (rows come bottom up).
  std::vector<uint8_t> pixels = surface.ReadPixels();
  const size_t topLeft = size_t(47) * 64 * 4;
  EXPECT_EQ(pixels[topLeft], 58);
  EXPECT_EQ(pixels[topLeft + 2], 73);
  app.Resize(32, 24);
  EXPECT_EQ(app.GL()->Width(), 32);
  app.Close();
  app.Frame();
  EXPECT_EQ(app.FramesDrawn(), 3);
  EXPECT_TRUE(Recorded(app).messages.empty());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(AppGL, AMissingPixelFormatIsReportedAndFramesDoNothing) {
  TEglSurface surface(16, 16);
  TZQApp app({}, std::make_unique<RecordingPlatform>());
  const auto& messages = Recorded(app).messages;
  // EGL offers no 64-bit depth: the request and its fallback both pass, so force the
  // failure through a surface whose formats never match.
  struct NoFormats : TEglSurface {
    NoFormats() : TEglSurface(16, 16) {}
    bool SetPixelFormat(const TPixelFormatRequest&) override { return false; }
  } none;
  EXPECT_FALSE(app.Start(&none, 16, 16));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Error");
  EXPECT_EQ(messages[0].text, "TOGL.SetPF: PF = 0");
  EXPECT_FALSE(app.Ready());
  app.Frame();
  EXPECT_EQ(app.FramesDrawn(), 0);
  EXPECT_EQ(app.InfoLines().size(), 0u);
}

// The shipped interface in steady state: about a hundred draw calls a frame (110 when written),
// and no vertex buffer storage or glyph atlas made after the first frames.
TEST(AppGL, TheShippedInterfaceDrawsInAFewCallsAndMakesNoStorageOnceRunning) {
  TEglSurface surface(1024, 768);
  TZQApp app(TZQApp::Options{24}, std::make_unique<RecordingPlatform>());
  ASSERT_TRUE(app.Start(&surface, 1024, 768));
  for (int i = 0; i < 5; ++i) app.Frame();
  TOGL& gl = *app.GL();
  const int storage = gl.BufferStorageMade();
  const size_t atlases = gl.Glyphs().Atlases().size();
  ASSERT_GT(gl.Glyphs().Glyphs(), 0u);
  const int calls = gl.QuadDrawCalls();
  for (int i = 0; i < 20; ++i) app.Frame();
  EXPECT_LE((gl.QuadDrawCalls() - calls) / 20, 150);
  EXPECT_EQ(gl.BufferStorageMade(), storage);
  EXPECT_EQ(gl.Glyphs().Atlases().size(), atlases);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
