/*
 * Stands in for the GL renderer. Its calls update the state a real draw would use and pass the
 * same events to a TQuadBatch, so each recorded quad carries that state and the number of flushes
 * before it. Created textures get names from 100 up, and binds, uploads, deletions and scissor
 * rectangles are logged in order.
 */
#include "RecordingRenderer.h"

RecordingRenderer::RecordingRenderer(int width, int height) {
  width_ = width;
  height_ = height;
  version = {4, 5, 0, 0};
  singleChannelFormat = GL_R8;
  // Names 1 and 3 stay below 100, where created textures start, so they never collide.
  whiteTexture = 1;
  gridTexture = 3;
  batch_.SetWhiteTexture(whiteTexture);
}

// Clearing and swapping end the current batch, as they do with GL, before being counted.
void RecordingRenderer::Clear(GLbitfield) {
  batch_.Flush();
  ++clears;
}

void RecordingRenderer::Swap() {
  batch_.Flush();
  ++swaps;
}

void RecordingRenderer::QuadBindShader() {
  batch_.Flush();
  // Binding the quad shader resets the quad type, colours, UD values and grayscale to the same
  // defaults the fields start with.
  type_ = 0;
  colour_ = colour2_ = {1, 1, 1, 1};
  ud_ = {0, 0.58f};
  udi_ = {0, 0};
  grayscale_ = false;
}

void RecordingRenderer::Record(float x, float y, float w, float h, float u, float v, float du, float dv,
                               const TGLSL_Program* program) {
  // The last rectangle applied, or zeros if none, is kept whether or not scissor testing is on;
  // clipped tells which.
  std::array<int, 4> clip = scissors.empty() ? std::array<int, 4>{} : scissors.back();
  // The flush count is read after AddQuad, so quads with equal numbers went out in one draw call.
  quads.push_back({x,     y,         w,   h,    u,          v,     du,        dv,   colour_, colour2_,
                   type_, bound_[0], ud_, udi_, grayscale_, blend, scissorOn, clip, program, batch_.Flushes()});
}

void RecordingRenderer::DrawQuad(float x, float y, float w, float h, float u, float v, float du, float dv) {
  batch_.AddQuad();
  Record(x, y, w, h, u, v, du, dv, nullptr);
}

// Another program's uniforms need GL; only the quad and its program are kept.
void RecordingRenderer::DrawQuadWithProgram(TGLSL_Program& program, const std::function<void()>&, float x, float y,
                                            float w, float h, float u, float v, float du, float dv) {
  // Flushing before and rebinding the quad shader after makes this quad its own draw, and later
  // quads start from the quad program's defaults.
  batch_.Flush();
  Record(x, y, w, h, u, v, du, dv, &program);
  QuadBindShader();
}

void RecordingRenderer::DeleteTexture(GLuint texture) {
  batch_.TextureDeleted(texture);
  deletedTextures.push_back(texture);
}

void RecordingRenderer::UpdateTexture(GLuint texture, int, int, GLenum, const void*) {
  // An upload binds the texture on unit 0, so later quads record it as their texture.
  batch_.BoundForUpload(texture);
  bound_[0] = texture;
  updatedTextures.push_back(texture);
}

void RecordingRenderer::SetScissor(int x, int y, int width, int height) {
  batch_.SetScissor({x, y, width, height});
  scissors.push_back({x, y, width, height});
}

void RecordingRenderer::EnableScissor(bool on) {
  batch_.EnableScissor(on);
  scissorOn = on;
}

void RecordingRenderer::SetBlend(bool on) {
  batch_.SetBlend(on);
  blend = on;
}

GLuint RecordingRenderer::AddTexture(Texture texture) {
  // Names go up by one per texture created, so the third becomes 102. Deletions never free a name.
  texture.name = static_cast<GLuint>(100 + textures.size());
  batch_.BoundForUpload(texture.name);
  textures.push_back(texture);
  bound_[0] = texture.name;
  return texture.name;
}

GLuint RecordingRenderer::CreateTexture(int width, int height, GLenum internalFormat, GLenum sourceFormat, const void*,
                                        bool flip, bool clamp) {
  return AddTexture({0, width, height, internalFormat, sourceFormat, flip, clamp, false});
}

GLuint RecordingRenderer::CreateTexture565(int width, int height, const void*, bool flip, bool clamp) {
  return AddTexture({0, width, height, GL_RGB, GL_RGB, flip, clamp, false});
}

GLuint RecordingRenderer::CreateTextureLinear(int width, int height, GLenum internalFormat, GLenum sourceFormat,
                                              const void*, bool flip, bool clamp) {
  return AddTexture({0, width, height, internalFormat, sourceFormat, flip, clamp, true});
}

GLuint RecordingRenderer::CreateTexture565Linear(int width, int height, const void*, bool flip, bool clamp) {
  return AddTexture({0, width, height, GL_RGB, GL_RGB, flip, clamp, true});
}

void RecordingRenderer::BindTexture(int unit, GLuint texture) {
  batch_.BindTexture(unit, texture);
  // Only units 0 to 31 are recorded; any other unit reaches the batch alone.
  if (unit >= 0 && unit < 32) bound_[unit] = texture;
}
