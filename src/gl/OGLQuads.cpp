// The quad facility: its programs, the per-quad settings and the batched drawing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "gl/GLCheck.h"
#include "gl/OGL.h"
#include "platform/PlatformServices.h"

namespace {

// The unit square's corners in the order (0,0), (0,1), (1,1), (1,0), the order AddQuad also emits;
// DrawQuadWithProgram draws them as a four-vertex triangle fan.
constexpr float kQuadVertices[20] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0};

}  // namespace

void TOGL::Begin2D(int width, int height) {
  SetOrtho2D(width, height);
  // Resources are made on the first call; while the full program is missing, each Begin2D tries
  // again and QuadBindShader does nothing.
  if (!quad_[kFull].program) CreateQuadResources();
  QuadBindShader();
  QuadBindVBO();
}

// whiteTexture is read at the end, so CreateDefaultTextures must have run first for the batch to
// recognise fills (a white texture of 0 marks nothing as solid).
void TOGL::CreateQuadResources() {
  quadBuffer_ = std::make_unique<TOGL_VBO>(VL_V | VL_T1, int(sizeof kQuadVertices), kQuadVertices, GL_STATIC_DRAW);
  // The stream buffer holds the largest batch from the start: storage made and dropped
  // with every batch cost a software driver page faults and clearing on every draw.
  glGenBuffers(1, &streamBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(kMaxBatchQuads) * 4 * sizeof(QuadVertex)), nullptr, GL_STREAM_DRAW);
  ++bufferStorageMade_;
  // Indices are 16-bit, so kMaxBatchQuads * 4 must stay within 65536. Example, quad 2: first is 8,
  // giving 8, 9, 10, 8, 10, 11.
  std::vector<uint16_t> indices(size_t(kMaxBatchQuads) * 6);
  // The two triangles a fan of the four corners makes, so batched quads fill the same pixels.
  for (size_t q = 0; q < size_t(kMaxBatchQuads); ++q) {
    auto first = static_cast<uint16_t>(q * 4);
    const uint16_t corners[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) indices[q * 6 + i] = static_cast<uint16_t>(first + corners[i]);
  }
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
  vertices_.reserve(size_t(kMaxBatchQuads) * 4);
  LoadQuadPrograms();
  batch_.SetWhiteTexture(whiteTexture);
}

// The programs share the vertex stage. Without the lean or the plain one (a data folder
// that lacks it) the full one draws their batches.
void TOGL::LoadQuadPrograms() {
  // OpenGL 3 or later takes the quad130 set, older versions quad120, so ReadVersion must already
  // have filled version.
  const std::string base = platform_.DataFiles().Path(version[0] >= 3 ? "\\shaders\\quad130" : "\\shaders\\quad120");
  quad_[kFull].program = std::make_unique<TGLSL_Program>(this, platform_);
  quad_[kFull].program->Load(base);
  // Lean and plain reuse the full program's vertex file; an unlinked one leaves its slot empty,
  // and DefaultQuadProgram and BatchProgram then fall back.
  for (auto [kind, suffix] : {std::pair{kLean, "_lean.fglsl"}, std::pair{kPlain, "_plain.fglsl"}}) {
    quad_[kind].program = std::make_unique<TGLSL_Program>(this, platform_);
    quad_[kind].program->LoadFiles(base + ".vglsl", base + suffix);
    if (!quad_[kind].program->Linked()) quad_[kind].program.reset();
  }
  // Reset to the maximum; each loaded program can only lower it, so it ends as the smallest array
  // size among them.
  entries_ = kMaxEntries;
  for (QuadProgramSlot& quad : quad_) FindSettingLocations(quad);
  for (int s = 0; s < kSettings; ++s) {
    floatValues_[s].assign(size_t(entries_ * kSettingWidth[s]), 0.0f);
    intValues_[s].assign(size_t(entries_ * kSettingWidth[s]), 0);
  }
}

// Each setting is a uniform array; the smallest of them bounds the entries in use. One a
// program does not read (the plain one reads no second colour) bounds nothing.
void TOGL::FindSettingLocations(QuadProgramSlot& quad) {
  static constexpr const char* kNames[kSettings] = {"col", "col2", "ud", "udi", "typ", "grayscale"};
  if (!quad.program) return;
  // Only a positive size lowers entries_: arrays of 16 and 8 leave it at 8.
  for (const char* name : kNames)
    if (const int size = quad.program->UniformArraySize(name); size > 0) entries_ = std::min(entries_, size);
  // At least one entry remains even when no array was found, so SettingLocation's wrap to entry 0
  // stays valid.
  entries_ = std::max(entries_, 1);
  for (int s = 0; s < kSettings; ++s) {
    std::vector<GLint>& locations = quad.locations[s];
    locations.assign(size_t(kMaxEntries), -1);
    for (int k = 0; k < kMaxEntries; ++k) {
      // Entry 0 uses the bare name, the others name[k], e.g. "col[3]"; a missing name gives -1,
      // which GL ignores.
      std::string name = k == 0 ? kNames[s] : std::string(kNames[s]) + "[" + std::to_string(k) + "]";
      locations[k] = quad.program->UniformLocation(name.c_str());
    }
  }
}

void TOGL::QuadBindVBO() {
  FlushQuads();
  if (quadBuffer_) quadBuffer_->Bind();
}

void TOGL::QuadBindShader() {
  if (!quad_[kFull].program) return;
  // Pending quads draw with the old program and settings before these are replaced.
  FlushQuads();
  activeQuad_ = DefaultQuadProgram();
  quad_[activeQuad_].program->Use();
  quadMatrices_ = {model, view, projection};
  quad_[activeQuad_].program->SetMatrices(model, view, projection);
  const TMatrix4 identity = IdentityMatrix();
  // Only true with identity model and view and a projection exactly the ortho over width_ by
  // height_; NeedsTextFilter measures texel steps only then.
  pixelSpace_ = model == identity && view == identity && projection == OrthoMatrix(0, width_, 0, height_, -1, 1);
  // Defaults, entry 0 and "unused" for every setting, all resent, so the shader matches cache_ and
  // setters can skip unchanged values.
  cache_ = Cache{};
  entry_.fill(0);
  entryInBatch_.fill(false);
  SendAllSettings();
}

void TOGL::SendAllSettings() {
  // Copied into an int32_t so SendSetting picks the integer store and reads 32-bit values.
  const int32_t typ = cache_.typ;
  SendSetting(kCol, cache_.col);
  SendSetting(kCol2, cache_.col2);
  SendSetting(kUd, cache_.ud);
  SendSetting(kUdi, cache_.udi);
  SendSetting(kTyp, &typ);
  SendSetting(kGrayscale, &cache_.grayscale);
}

template <typename T>
void TOGL::SendSetting(Setting setting, const T* values) {
  // Runs before entry is read, because it may move to a new entry or flush.
  const GLint location = SettingLocation(setting);
  const int entry = entry_[setting], width = kSettingWidth[setting];
  std::vector<T>& kept = [&]() -> std::vector<T>& {
    if constexpr (std::is_same_v<T, float>)
      return floatValues_[setting];
    else
      return intValues_[setting];
  }();
  std::copy_n(values, width, &kept[size_t(entry * width)]);
  UploadSetting(setting, location, entry, 1);
  ++quadUniformCalls_;
}

void TOGL::UploadSetting(Setting setting, GLint location, int first, int count) {
  // Widths must match the calls below: 4 for the colours, 2 for ud and udi, 1 for the rest.
  const size_t at = size_t(first * kSettingWidth[setting]);
  const float* floats = floatValues_[setting].data() + at;
  const int32_t* ints = intValues_[setting].data() + at;
  switch (setting) {
    case kCol:
    case kCol2:
      glUniform4fv(location, count, floats);
      break;
    case kUd:
      glUniform2fv(location, count, floats);
      break;
    case kUdi:
      glUniform2iv(location, count, ints);
      break;
    default:
      glUniform1iv(location, count, ints);
  }
}

// Pending quads keep the entry they were queued with, so a setting one of them uses moves to the
// next entry rather than being overwritten. With entries_ 8, a used entry 7 forces a flush and
// entry 0. An entry no pending quad uses is overwritten in place.
GLint TOGL::SettingLocation(Setting setting) {
  int& entry = entry_[setting];
  if (entryInBatch_[setting]) {
    entryInBatch_[setting] = false;
    if (entry + 1 < entries_) {
      ++entry;
    } else {
      FlushQuads();
      entry = 0;
    }
  }
  const std::vector<GLint>& locations = quad_[activeQuad_].locations[setting];
  return entry < int(locations.size()) ? locations[entry] : -1;
}

void TOGL::SetQuadType(TQuadType type) {
  // Unchanged values return early here and in the other setters, so repeats use no entry and cause
  // no flush.
  if (cache_.typ == type) return;
  cache_.typ = type;
  const int32_t value = type;
  SendSetting(kTyp, &value);
}

void TOGL::SetColour(float r, float g, float b, float a) {
  float* c = cache_.col;
  if (c[0] == r && c[1] == g && c[2] == b && c[3] == a) return;
  c[0] = r, c[1] = g, c[2] = b, c[3] = a;
  SendSetting(kCol, c);
}

void TOGL::SetColour2(float r, float g, float b, float a) {
  float* c = cache_.col2;
  if (c[0] == r && c[1] == g && c[2] == b && c[3] == a) return;
  c[0] = r, c[1] = g, c[2] = b, c[3] = a;
  SendSetting(kCol2, c);
}

void TOGL::SetUD(float x, float y) {
  if (cache_.ud[0] == x && cache_.ud[1] == y) return;
  cache_.ud[0] = x, cache_.ud[1] = y;
  SendSetting(kUd, cache_.ud);
}

void TOGL::SetUDI(int32_t x, int32_t y) {
  if (cache_.udi[0] == x && cache_.udi[1] == y) return;
  cache_.udi[0] = x, cache_.udi[1] = y;
  SendSetting(kUdi, cache_.udi);
}

void TOGL::SetGrayscale(bool on) {
  int32_t value = on ? 1 : 0;
  if (cache_.grayscale == value) return;
  cache_.grayscale = value;
  SendSetting(kGrayscale, &value);
}

void TOGL::DrawQuad(float x, float y, float w, float h, float u, float v, float du, float dv) {
  if (!quadBuffer_) return;
  // A distance-text quad that DrawCachedGlyph takes is not queued.
  if (cache_.typ == QT_DistanceText && DrawCachedGlyph(x, y, w, h, u, v, du, dv)) return;
  if (batch_.Logical(0) != callerTexture0_) RestoreCallerTexture();
  // Latched per batch: one distance-text quad that needs filtering sends the whole batch through
  // the full program.
  if (cache_.typ == QT_DistanceText && !batchMinified_) batchMinified_ = NeedsTextFilter(w, h, du, dv);
  // Any type but textured or resting rules out the plain program for this batch.
  batchTyped_ = batchTyped_ || (cache_.typ != QT_Textured && cache_.typ != QT_Resting);
  AddQuad(x, y, w, h, u, v, du, dv, 0);
}

void TOGL::AddQuad(float x, float y, float w, float h, float u, float v, float du, float dv, uint8_t kind) {
  // Flushing at capacity keeps each batch within the buffers sized for kMaxBatchQuads quads.
  if (batch_.Pending() == kMaxBatchQuads) batch_.Flush();
  const bool textured = batch_.AddQuad();
  QuadVertex corner{x, y, u, v, {0, 0, 0, 0}, {}};
  // One byte per setting, so entries must stay below 256; the byte after them is the kind, or 1
  // for a fill.
  for (int s = 0; s < kSettings; ++s) corner.entry[s] = static_cast<uint8_t>(entry_[s]);
  corner.entry[kSettings] = textured ? kind : 1;
  // Every current entry is now in use, so the next change to any setting moves to a fresh entry.
  entryInBatch_.fill(true);
  // Corners as the unit square orders them; the sums are those the old vertex shader made.
  const float x1 = x + w, y1 = y + h, u1 = u + du, v1 = v + dv;
  vertices_.push_back(corner);
  // Corners (x,y), (x,y1), (x1,y1), (x1,y) match indices 0,1,2 and 0,2,3; x 10, w 5 gives x1 15.
  corner.y = y1, corner.v = v1, corner.corner[1] = 1;
  vertices_.push_back(corner);
  corner.x = x1, corner.u = u1, corner.corner[0] = 1;
  vertices_.push_back(corner);
  corner.y = y, corner.v = v, corner.corner[1] = 0;
  vertices_.push_back(corner);
  if (flushEveryQuad_) batch_.Flush();
}

// In pixel space an axis-aligned quad steps its texture by du / w and dv / h a pixel, as
// the shader's derivatives measure it (page texels times 0.7071 of the length); the 1 %
// margin leaves the rounding of those derivatives to the full program.
bool TOGL::NeedsTextFilter(float w, float h, float du, float dv) const {
  // Outside pixel space the step cannot be read from w and h, so filtering is assumed.
  if (!pixelSpace_) return true;
  constexpr double kPageTexels = 512.0, kLimit = 1.5 * 0.99;
  // du 0.25 over w 128 gives across 1; with dv 0, 1 × 0.7071 is within 1.485, so no filter. du 0.5
  // over w 64 gives 4, about 2.83: filter. The negated test also returns true for the NaN of w or
  // h 0 with du or dv 0.
  const double across = kPageTexels * du / w, up = kPageTexels * dv / h;
  return !(std::sqrt(across * across + up * up) * 0.7071 <= kLimit);
}

TOGL::QuadProgramKind TOGL::DefaultQuadProgram() const { return useLean_ && quad_[kLean].program ? kLean : kFull; }

// Minified text needs the full program and other types the default; only textured or resting
// batches, with lean on and plain linked, use plain.
TOGL::QuadProgramKind TOGL::BatchProgram() const {
  if (batchMinified_) return kFull;
  if (batchTyped_ || !useLean_ || !quad_[kPlain].program) return DefaultQuadProgram();
  return kPlain;
}

// Uniforms are per program, so the matrices and all entries_ entries of each setting are resent
// from the stored copies, each array from entry 0's location.
void TOGL::SwitchQuadProgram(QuadProgramKind kind) {
  activeQuad_ = kind;
  TGLSL_Program& program = *quad_[kind].program;
  program.Bind();
  program.SetMatrices(quadMatrices_[0], quadMatrices_[1], quadMatrices_[2]);
  for (int s = 0; s < kSettings; ++s) UploadSetting(Setting(s), quad_[kind].locations[s][0], 0, entries_);
  quadUniformCalls_ += kSettings;
}

void TOGL::DrawBatch() {
  // Chosen before the per-batch flags are cleared, because BatchProgram reads them.
  const QuadProgramKind kind = BatchProgram();
  batchMinified_ = batchTyped_ = false;
  if (kind != activeQuad_) SwitchQuadProgram(kind);
  if (kind == kFull) ++fullProgramBatches_;
  constexpr GLsizei kStride = sizeof(QuadVertex);
  glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
  // Overwrites the storage made once in CreateQuadResources.
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(QuadVertex)), vertices_.data());
  struct Pointer {
    GLuint attribute;
    GLint components;
    GLenum type;
    uintptr_t offset;
  };
  // Attribute 0 reads x, y; 1 reads u, v; 5 the corner flags; 6 and 7 the eight entry bytes,
  // unnormalised.
  static constexpr Pointer kPointers[] = {{0, 2, GL_FLOAT, 0},
                                          {1, 2, GL_FLOAT, 8},
                                          {5, 2, GL_UNSIGNED_BYTE, offsetof(QuadVertex, corner)},
                                          {6, 4, GL_UNSIGNED_BYTE, offsetof(QuadVertex, entry)},
                                          {7, 4, GL_UNSIGNED_BYTE, offsetof(QuadVertex, entry) + 4}};
  for (const Pointer& p : kPointers) {
    glEnableVertexAttribArray(p.attribute);
    glVertexAttribPointer(p.attribute, p.components, p.type, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(p.offset));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // Six indices per four vertices: 12 vertices draw 18.
  ZQ_GL_CHECK(glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr));
  // Other programs read attributes 0 and 1 only, from buffers they bind themselves.
  for (GLuint attribute : {5u, 6u, 7u}) glDisableVertexAttribArray(attribute);
  // With nothing pending, settings may again be overwritten in place.
  vertices_.clear();
  entryInBatch_.fill(false);
}

void TOGL::FlushQuads() {
  batch_.Flush();
  if (batch_.Logical(0) != callerTexture0_) RestoreCallerTexture();
  if (std::optional<GLuint> texture = batch_.DeferredBinding()) glBindTexture(GL_TEXTURE_2D, *texture);
}

void TOGL::DrawQuadWithProgram(TGLSL_Program& program, const std::function<void()>& setUniforms, float x, float y,
                               float w, float h, float u, float v, float du, float dv) {
  // The batch draws first, since another program replaces the quad program.
  FlushQuads();
  program.Use();
  program.SetMatrices(model, view, projection);
  QuadBindVBO();
  setUniforms();
  // QS and TO carry the rectangles that batched quads carry in their vertices.
  glUniform4f(program.UniformLocation("QS"), x, y, w, h);
  glUniform4f(program.UniformLocation("TO"), u, v, du, dv);
  ZQ_GL_CHECK(glDrawArrays(GL_TRIANGLE_FAN, 0, 4));
  // Restores the quad program, which also resets every setting to its default.
  QuadBindShader();
  QuadBindVBO();
}
