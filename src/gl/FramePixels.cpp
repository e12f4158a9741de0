/*
 * Reads the current frame's pixels as RGBA bytes, saving and restoring the pack alignment so the
 * caller's GL state is left as found.
 */
#include "gl/FramePixels.h"

#include <epoxy/gl.h>

std::vector<uint8_t> ReadFramePixels(int width, int height) {
  // Non-positive sizes return an empty vector without touching GL.
  if (width <= 0 || height <= 0) return {};
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  GLint alignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  return pixels;
}
