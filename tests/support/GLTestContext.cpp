/*
 * Sets up a TOGL on a headless EGL surface for tests and reads pixels back, flushing batched quads
 * first.
 */
#include "GLTestContext.h"

GLTestContext::GLTestContext(int width, int height, int samples) : surface_(width, height) {
  gl_ = std::make_unique<TOGL>(platform_, frameTimer_, 0.1, 40000.0, 45.0);
  gl_->Init(&surface_, TPixelFormatRequest::Default(), width, height, samples);
}

GLTestContext::~GLTestContext() { gl_.reset(); }

std::array<uint8_t, 4> GLTestContext::Pixel(int x, int y) {
  // Quads still in the batch would be missing from the pixels read.
  gl_->FlushQuads();
  std::array<uint8_t, 4> rgba{};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}
