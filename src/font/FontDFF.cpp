/*
 * Draws text from shared TDistanceFieldFont data with one textured quad per character. MakeQuad
 * turns a character into a GlyphQuad holding the pen-relative rectangle, texture coordinates and
 * advance. Quad caches those quads for the first 256 codes until the scale changes. Measuring and
 * drawing both step by advance + 1 + CharGap, so widths match what DrawText places. Each font
 * holds one reference to the data and releases it when destroyed.
 */
#include "font/FontDFF.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gl/OGLRenderer.h"

namespace {

// Glyphs further than this from the view's origin are not drawn: no view reaches them.
constexpr int64_t kOffView = int64_t(1) << 30;

int SaturateInt(int64_t value) {
  return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

TOGL_Font_DFF::TOGL_Font_DFF(TOGL_Renderer* renderer, std::string name, long double scale, TDistanceFieldFont* data)
    : TOGL_Font_Base(renderer), data_(data) {
  Scale = scale;
  IsDistanceField = data->IsDistanceField;
  CellWidth = data->CellWidth;
  CellHeight = data->CellHeight;
  Name = std::move(name);
}

TOGL_Font_DFF::~TOGL_Font_DFF() { data_->Release(); }

int TOGL_Font_DFF::CharAdvance(char16_t ch) const { return Quad(ch).advance + 1 + CharGap; }

int TOGL_Font_DFF::CharHeight(char16_t ch) const { return int(std::ceil(data_->Resolved(ch).Height * Scale)); }

// Summed in 64 bits: millions of characters at a large scale or gap pass 2^31 pixels.
int TOGL_Font_DFF::TextWidth(std::u16string_view text, int gap) {
  SetCharGap(gap);
  int64_t sum = 0;
  for (char16_t ch : text) sum += CharAdvance(ch);
  RestoreCharGap();
  return SaturateInt(sum);
}

TOGL_Font_DFF::GlyphQuad TOGL_Font_DFF::MakeQuad(char16_t ch) const {
  GlyphQuad q;
  // The advance comes from the resolved entry, so space and glyphs without images still move the
  // pen.
  q.advance = int(std::ceil(data_->Resolved(ch).Advance * Scale));
  if (ch == 32) return q;
  // Only one redirect is followed: if the target is itself a redirect, its Code differs and
  // nothing is drawn.
  if (data_->Entry(ch).Code != ch) ch = data_->Entry(ch).Code;
  const TGlyph& g = data_->Entry(ch);
  TCellPlace place;
  if (ch == 0 || g.Code != ch || g.Advance == 0 || g.Cell == 0 || !data_->Place(g.Cell, place)) return q;

  // Scale 1, advance 20, height 30, margin 8, cell height 40 give a = 20, h = 30, p = 8, l = 40, o
  // = 5, so left -9, width 36, height 46 and top 42 - 46 = -4.
  const long double a = std::ceil(g.Advance * Scale);
  const long double h = std::ceil(g.Height * Scale);
  const long double p = std::ceil(data_->Margin * Scale);
  const long double l = std::ceil(data_->CellHeight * Scale);
  // Centres the scaled glyph height in the scaled line.
  const long double o = std::ceil((data_->CellHeight * Scale - h) / 2);
  const long double page = TDistanceFieldFont::kPageSize;
  q.drawn = true;
  q.page = place.page;
  q.left = int(-1 - p);
  q.width = int(a + 2 * p);
  q.height = int(h + 2 * p);
  q.top = int(l - o - 1 + p) - q.height;
  q.u = float(place.column / page);
  q.v = float(place.row / page);
  // Texture sizes use the unscaled cell, since texels in the page do not scale.
  q.du = float((g.Advance + 2.0L * data_->Margin) / page);
  q.dv = float((g.Height + 2.0L * data_->Margin) / page);
  return q;
}

const TOGL_Font_DFF::GlyphQuad& TOGL_Font_DFF::Quad(char16_t ch) const {
  // Codes from 256 up share uncached_, so the reference stays valid only until the next Quad call.
  if (ch >= kCachedChars) return uncached_ = MakeQuad(ch);
  // Scale is a public field and may change between calls, so the cache is checked against it on
  // each call.
  if (cachedScale_ != Scale) {
    cached_.reset();
    cachedScale_ = Scale;
  }
  if (!cached_[ch]) {
    cache_[ch] = MakeQuad(ch);
    cached_[ch] = true;
  }
  return cache_[ch];
}

// False when the glyph's page has no texture and nothing was drawn.
bool TOGL_Font_DFF::DrawQuad(TOGL_Renderer& renderer, const GlyphQuad& q, int x, int y, bool bind) const {
  if (q.page >= int(data_->Textures.size())) return false;
  if (bind) renderer.BindTexture(0, data_->Textures[q.page]);
  renderer.DrawQuadTopLeft(float(x + q.left), float(y + q.top), float(q.width), float(q.height), q.u, q.v, q.du, q.dv);
  return true;
}

void TOGL_Font_DFF::DrawChar(char16_t ch, int x, int y) {
  const GlyphQuad& q = Quad(ch);
  if (renderer_ && q.drawn) DrawQuad(*renderer_, q, x, y, true);
}

// Glyphs of one page follow each other in most text: the page is bound when it changes.
int TOGL_Font_DFF::DrawText(std::u16string_view text, int x, int y) {
  TOGL_Renderer* renderer = renderer_;
  int boundPage = -1;
  int64_t sum = 0;
  for (char16_t ch : text) {
    const GlyphQuad& q = Quad(ch);
    // Worked in 64 bits, so a pen far past the int range is skipped rather than wrapped into view.
    const int64_t at = x + sum;
    // A page is bound only when it differs from the last one drawn, and boundPage moves only when
    // DrawQuad succeeds.
    if (renderer && q.drawn && at > -kOffView && at < kOffView &&
        DrawQuad(*renderer, q, int(at), y, q.page != boundPage))
      boundPage = q.page;
    sum += q.advance + 1 + CharGap;
  }
  return SaturateInt(sum);
}

TOGL_Font_Base* TOGL_Font_DFF::CloneAtScale(long double scale) {
  data_->AddRef();
  // A coverage font's clone stays at scale 1 whatever scale is asked.
  return new TOGL_Font_DFF(renderer_, Name, IsDistanceField ? scale : 1.0L, data_);
}

TOGL_Font_Base* LoadDistanceFieldFont(TOGL_Renderer* renderer, const std::string& path, std::istream* stream,
                                      long double scale) {
  if (!stream) return nullptr;
  // The new reference passes to the font; a file that fails to load still gives a font, one with
  // no glyphs.
  auto* data = new TDistanceFieldFont;
  data->Load(*stream);
  if (renderer) data->UploadPages(*renderer);
  return new TOGL_Font_DFF(renderer, path, scale, data);
}
