// Texture creation, binding, deletion and the copies into array textures.
#include <cstring>
#include <vector>

#include "gl/GLCheck.h"
#include "gl/OGL.h"

namespace {

// Rows in reverse order, for uploads whose source starts at the top.
std::vector<uint8_t> FlipRows(const void* pixels, int width, int height, int bytesPerPixel) {
  // Rows are taken as tightly packed, width × bytes each; with height 3, source row 0 lands in row
  // 2.
  size_t row = static_cast<size_t>(width) * bytesPerPixel;
  std::vector<uint8_t> flipped(row * height);
  const auto* src = static_cast<const uint8_t*>(pixels);
  for (int y = 0; y < height; ++y) std::memcpy(&flipped[row * (height - 1 - y)], src + row * y, row);
  return flipped;
}

struct FormatBytes {
  GLenum format;
  int bytes;
};
constexpr FormatBytes kFormatBytes[] = {
    {GL_RED, 1}, {GL_ALPHA, 1}, {GL_LUMINANCE, 1}, {GL_RG, 2},  {GL_LUMINANCE_ALPHA, 2},
    {GL_RGB, 3}, {GL_BGR, 3},   {GL_RGBA, 4},      {GL_BGRA, 4}};

// 0 for a format no upload here takes.
int BytesPerPixel(GLenum sourceFormat) {
  for (const FormatBytes& entry : kFormatBytes)
    if (entry.format == sourceFormat) return entry.bytes;
  return 0;
}

}  // namespace

GLuint TOGL::MakeTexture(int width, int height, GLenum internalFormat, GLenum sourceFormat, GLenum type,
                         const void* pixels, int bytesPerPixel, bool flip, bool clamp, GLint filter) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  // GL now has this texture on the active unit, which the rest of this code keeps at 0; the batch
  // and callerTexture0_ are told so they match.
  batch_.BoundForUpload(texture);
  callerTexture0_ = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
  // Size and format are recorded for TextureSize and CreateTextureArray.
  textures_[texture] = {width, height, internalFormat};
  GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  SetTexParams(GL_TEXTURE_2D, wrap, wrap, filter, filter, false);
  std::vector<uint8_t> flipped;
  if (flip) {
    // When flipping with an unlisted format, null pixels or a zero size, the copy stays empty and
    // null is uploaded: storage without data.
    if (bytesPerPixel > 0 && pixels) flipped = FlipRows(pixels, width, height, bytesPerPixel);
    pixels = flipped.empty() ? nullptr : flipped.data();
  }
  ZQ_GL_CHECK(
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, sourceFormat, type, pixels));
  return texture;
}

GLuint TOGL::CreateTexture(int width, int height, GLenum internalFormat, GLenum sourceFormat, const void* pixels,
                           bool flip, bool clamp) {
  return MakeTexture(width, height, internalFormat, sourceFormat, GL_UNSIGNED_BYTE, pixels, BytesPerPixel(sourceFormat),
                     flip, clamp, GL_NEAREST);
}

GLuint TOGL::CreateTextureLinear(int width, int height, GLenum internalFormat, GLenum sourceFormat, const void* pixels,
                                 bool flip, bool clamp) {
  return MakeTexture(width, height, internalFormat, sourceFormat, GL_UNSIGNED_BYTE, pixels, BytesPerPixel(sourceFormat),
                     flip, clamp, GL_LINEAR);
}

GLuint TOGL::CreateTexture565(int width, int height, const void* pixels, bool flip, bool clamp) {
  // 5-6-5 pixels are two bytes, which FlipRows needs to move whole rows.
  return MakeTexture(width, height, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, pixels, 2, flip, clamp, GL_NEAREST);
}

GLuint TOGL::CreateTexture565Linear(int width, int height, const void* pixels, bool flip, bool clamp) {
  return MakeTexture(width, height, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, pixels, 2, flip, clamp, GL_LINEAR);
}

void TOGL::BindTexture(int unit, GLuint texture) {
  if (unit == 0) {
    // Recorded even when the GL binding is deferred, so DrawQuad and FlushQuads can tell what the
    // caller expects on unit 0.
    callerTexture0_ = texture;
    // Text binding its page while its glyphs come from the atlas leaves the atlas bound:
    // DrawQuad and FlushQuads bind the page once something samples it.
    if (glyphs_.IsSource(texture) && glyphs_.IsAtlas(batch_.Logical(0))) return;
  }
  // GL is touched only when the batch returns a binding, and the binding it returns is the one
  // made.
  std::optional<GLuint> now = batch_.BindTexture(unit, texture);
  if (!now) return;
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, *now);
  // Texture creation binds on the active unit; keep that unit 0.
  if (unit != 0) glActiveTexture(GL_TEXTURE0);
}

void TOGL::DeleteTexture(GLuint texture) {
  if (!texture) return;
  // Every record of the name is dropped before GL frees it, so none still refers to it afterwards.
  batch_.TextureDeleted(texture);
  glyphs_.Forget(texture);
  if (callerTexture0_ == texture) callerTexture0_ = 0;
  textures_.erase(texture);
  ++texturesDeleted_;
  glDeleteTextures(1, &texture);
}

void TOGL::UpdateTexture(GLuint texture, int width, int height, GLenum sourceFormat, const void* pixels) {
  // The new content may differ from what the glyph cache holds, so it forgets this texture; the
  // region starts at 0,0 and must fit the size it was created with.
  batch_.BoundForUpload(texture);
  callerTexture0_ = texture;
  glyphs_.Forget(texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  ZQ_GL_CHECK(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, sourceFormat, GL_UNSIGNED_BYTE, pixels));
}

std::pair<int, int> TOGL::TextureSize(GLuint texture) const {
  auto found = textures_.find(texture);
  // (0, 0) for a name not made here.
  return found == textures_.end() ? std::pair(0, 0) : std::pair(found->second.width, found->second.height);
}

// CreateTextureArray copies with glCopyImageSubData, which needs this to be true.
bool TOGL::CanCopyTextures() const { return epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image"); }

GLuint TOGL::CreateTextureArray(const std::vector<GLuint>& textures, int& width, int& height) {
  // Unit 1's binding changes below, and pending quads may sample it.
  FlushQuads();
  width = height = 1;
  GLenum format = 0;
  for (GLuint t : textures) {
    auto found = textures_.find(t);
    // Names not made here are skipped; the first known one sets the format and the array takes the
    // largest width and height, at least 1. Example: 64x32 and 128x16 give 128x32.
    if (found == textures_.end()) continue;
    if (!format) format = found->second.internalFormat;
    width = std::max(width, found->second.width);
    height = std::max(height, found->second.height);
  }
  if (!format) format = GL_RGBA8;
  GLuint array = 0;
  glGenTextures(1, &array);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D_ARRAY, array);
  SetTexParams(GL_TEXTURE_2D_ARRAY, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_NEAREST, GL_NEAREST, false);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, static_cast<GLint>(format), width, height, GLsizei(textures.size()), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  for (size_t layer = 0; layer < textures.size(); ++layer) {
    auto found = textures_.find(textures[layer]);
    // Unknown, differently formatted or empty layers stay without data; the others are copied to
    // the layer's corner at their own size.
    if (found == textures_.end() || found->second.internalFormat != format) continue;
    const int w = found->second.width, h = found->second.height;
    if (w <= 0 || h <= 0) continue;
    ZQ_GL_CHECK(glCopyImageSubData(textures[layer], GL_TEXTURE_2D, 0, 0, 0, 0, array, GL_TEXTURE_2D_ARRAY, 0, 0, 0,
                                   GLint(layer), w, h, 1));
  }
  // The array stays bound on unit 1; unit 0, which texture creation uses, becomes active again.
  glActiveTexture(GL_TEXTURE0);
  return array;
}

void TOGL::BindTextureArray(int unit, GLuint texture) {
  // Pending quads may sample this unit, so they draw first.
  FlushQuads();
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
  glActiveTexture(GL_TEXTURE0);
}
