// The GL object's glyph atlas: small distance-field text quads drawn once into an atlas
// through the text program, then copied from there (see TGlyphCache).
#include <cmath>
#include <vector>

#include "gl/OGL.h"

namespace {
bool Whole(float value) { return value == std::floor(value); }
}  // namespace

void TOGL::RestoreCallerTexture() {
  if (std::optional<GLuint> now = batch_.BindTexture(0, callerTexture0_)) glBindTexture(GL_TEXTURE_2D, *now);
}

// Only quads on whole pixels of the frame, in pixel space, come from the atlas: there a
// glyph's pixels sample its field at the same places wherever it stands.
bool TOGL::DrawCachedGlyph(float x, float y, float w, float h, float u, float v, float du, float dv) {
  if (!cacheGlyphs_ || !pixelSpace_ || !Whole(x) || !Whole(y) || !Whole(w) || !Whole(h)) return false;
  if (w > TGlyphCache::kMaxGlyphSide || h > TGlyphCache::kMaxGlyphSide || w < 1 || h < 1) return false;
  const TGlyphCache::Key key{callerTexture0_,   u, v, du, dv, int(w), int(h), cache_.ud[0], cache_.ud[1],
                             cache_.udi[0] == 1};
  const TGlyphCache::Place* place = glyphs_.Find(key);
  if (!place) place = DrawGlyphIntoAtlas(key);
  if (!place) return false;
  // Blended, texels without coverage leave the frame as it was: only the ink is drawn,
  // which on small text is about half the quad's pixels.
  const TGlyphCache::Ink ink = batch_.Blending() ? place->ink : TGlyphCache::Ink{0, 0, int(w), int(h)};
  if (ink.width == 0) return true;
  if (std::optional<GLuint> now = batch_.BindTexture(0, place->atlas)) glBindTexture(GL_TEXTURE_2D, *now);
  constexpr float kTexel = 1.0f / TGlyphCache::kAtlasSize;
  AddQuad(x + float(ink.x), y + float(ink.y), float(ink.width), float(ink.height), float(place->x + ink.x) * kTexel,
          float(place->y + ink.y) * kTexel, float(ink.width) * kTexel, float(ink.height) * kTexel, 2);
  return true;
}

GLuint TOGL::MakeGlyphAtlas() {
  if (!glyphTarget_) glGenFramebuffers(1, &glyphTarget_);
  const int side = TGlyphCache::kAtlasSize;
  return MakeTexture(side, side, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, nullptr, 4, false, true, GL_NEAREST);
}

// Draws the glyph white and unblended into its place, with the frame's batch, target,
// matrices, clip and quad settings put back afterwards.
const TGlyphCache::Place* TOGL::DrawGlyphIntoAtlas(const TGlyphCache::Key& key) {
  const bool canRender = epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
  if (!canRender || !quad_[kFull].program) return nullptr;
  FlushQuads();
  const GLuint caller = callerTexture0_;
  const TGlyphCache::Place* place = glyphs_.Reserve(key, [this] { return MakeGlyphAtlas(); });
  if (place) DrawGlyph(key, *place);
  callerTexture0_ = caller;
  RestoreCallerTexture();
  return place;
}

// Read back once per glyph, while the atlas is the target (RGBA rows need no pack alignment).
void TOGL::MeasureInk(const TGlyphCache::Key& key, const TGlyphCache::Place& place) {
  std::vector<uint8_t> rgba(size_t(key.width) * size_t(key.height) * 4);
  glReadPixels(place.x, place.y, key.width, key.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glyphs_.SetInk(key, TGlyphCache::FindInk(rgba.data(), key.width, key.height));
}

void TOGL::DrawGlyph(const TGlyphCache::Key& key, const TGlyphCache::Place& place) {
  GLint drawTarget = 0, readTarget = 0, viewport[4] = {};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const GLboolean blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
  const Cache settings = cache_;
  const std::array<TMatrix4, 3> matrices = {model, view, projection};

  glBindFramebuffer(GL_FRAMEBUFFER, glyphTarget_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, place.atlas, 0);
  glViewport(0, 0, TGlyphCache::kAtlasSize, TGlyphCache::kAtlasSize);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  model = view = IdentityMatrix();
  projection = OrthoMatrix(0, TGlyphCache::kAtlasSize, 0, TGlyphCache::kAtlasSize, -1, 1);
  QuadBindShader();
  BindTexture(0, key.texture);
  RestoreCallerTexture();
  SetQuadType(QT_DistanceText);
  SetUD(key.udLo, key.udHi);
  SetUDI(key.outline ? 1 : 0, 0);
  // The full program, as for any text: it draws the same pixels as the lean one where that would do.
  batchMinified_ = true;
  AddQuad(float(place.x), float(place.y), float(key.width), float(key.height), key.u, key.v, key.du, key.dv, 0);
  FlushQuads();
  MeasureInk(key, place);

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawTarget));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readTarget));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (blend) glEnable(GL_BLEND);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  model = matrices[0], view = matrices[1], projection = matrices[2];
  QuadBindShader();
  SetQuadType(TQuadType(settings.typ));
  SetColour(settings.col[0], settings.col[1], settings.col[2], settings.col[3]);
  SetColour2(settings.col2[0], settings.col2[1], settings.col2[2], settings.col2[3]);
  SetUD(settings.ud[0], settings.ud[1]);
  SetUDI(settings.udi[0], settings.udi[1]);
  SetGrayscale(settings.grayscale != 0);
}
