/*
 * Tests the Qt GL surface on a 64 by 64 render window that `SetUp` shows and waits to be exposed
 * before each case. The surface is built on that window; a pixel format is requested with
 * `SetPixelFormat` and a context with `CreateContext`. The cases check which format and context
 * come out, which formats are refused, and that probing for multisampling keeps the surface's
 * context current.
 */
#include <gtest/gtest.h>

#include <QOpenGLContext>
#include <QTest>

#include "shell/QtGLSurface.h"
#include "shell/RenderWindow.h"

namespace {

// A surface on its own render window, as the GL layer drives it.
class QtGLSurfaceTest : public testing::Test {
 protected:
  void SetUp() override {
    window.resize(64, 64);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // `window` is declared before `surface`, so it is built before the surface that holds its
  // address and destroyed after it.
  TRenderWindow window;
  TQtGLSurface surface{&window};
};

TEST_F(QtGLSurfaceTest, GivesACompatibilityContextWithTheRequestedBuffers) {
  ASSERT_TRUE(surface.SetPixelFormat(TPixelFormatRequest::Default()));
  const char* error = nullptr;
  ASSERT_TRUE(surface.CreateContext(error)) << error;
  EXPECT_EQ(QOpenGLContext::currentContext(), surface.Context());
  QSurfaceFormat format = surface.Context()->format();
  EXPECT_NE(format.profile(), QSurfaceFormat::CoreProfile);
  // The version is packed as major * 10 + minor: 2.1 gives 21 and passes, 3.0 gives 30, and 1.5
  // gives 15 and fails.
  EXPECT_GE(format.majorVersion() * 10 + format.minorVersion(), 21);
  EXPECT_EQ(format.redBufferSize(), 8);
  EXPECT_EQ(format.alphaBufferSize(), 8);
  EXPECT_GE(format.depthBufferSize(), 16);
  EXPECT_EQ(surface.SwapInterval(), 0);

  // Releasing the context must leave the thread with no current context.
  surface.ReleaseContext();
  EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

TEST_F(QtGLSurfaceTest, RefusesWhatGLCannotDraw) {
  TPixelFormatRequest request = TPixelFormatRequest::Default();
  // Clearing the OpenGL support flag, or asking for colour-index pixels, must make
  // `SetPixelFormat` fail.
  request.flags &= ~TPixelFormatRequest::SupportOpenGL;
  EXPECT_FALSE(surface.SetPixelFormat(request));
  request = TPixelFormatRequest::Default();
  request.pixelType = 1;  // colour-index pixels
  EXPECT_FALSE(surface.SetPixelFormat(request));
}

TEST_F(QtGLSurfaceTest, MultisampleProbeLeavesTheContextCurrent) {
  const char* error = nullptr;
  // The context here is created without a prior `SetPixelFormat` call.
  ASSERT_TRUE(surface.CreateContext(error)) << error;
  // No driver offers these; Qt echoes such requests back when it falls back.
  EXPECT_FALSE(surface.HasMultisampleFormat(1024));
  EXPECT_FALSE(surface.HasMultisampleFormat(1025));
  // Only the current context is checked after this call; its result is ignored.
  surface.HasMultisampleFormat(4);
  EXPECT_EQ(QOpenGLContext::currentContext(), surface.Context());
}

}  // namespace
