/*
 * Reads a DFF stream into a 65,536-entry glyph table and inflated one-channel pages, turns those
 * pages into renderer textures, and maps cell numbers to texel corners. Load resets the object,
 * checks the magic and a version from 1 to 3, and reads the header. It then reads the page blobs
 * and the glyph records, then the fields later versions append, and last redirects missing glyphs.
 * UploadPages reads the Pages that Load filled, and Place uses the cell geometry Load set.
 */
#include "font/DistanceFieldFont.h"

#include <algorithm>
#include <cstring>

#include "font/ByteReader.h"
#include "font/Inflate.h"
#include "gl/OGLRenderer.h"

// One entry per char16_t value, so Entry and Resolved can index with any character.
TDistanceFieldFont::TDistanceFieldFont() : table_(65536) {}

TDistanceFieldFont::~TDistanceFieldFont() {
  // Texture ids exist only after UploadPages set uploadedTo_; an entry of 0 marks an empty page
  // that got no texture.
  if (uploadedTo_)
    for (GLuint texture : Textures)
      if (texture != 0) uploadedTo_->DeleteTexture(texture);
}

void TDistanceFieldFont::Load(std::istream& in) {
  // A second Load must not keep glyphs of the earlier file; the early returns below leave an empty
  // table and no pages.
  std::fill(table_.begin(), table_.end(), TGlyph{});
  CellWidth = CellHeight = 0;
  Pages.clear();
  BadPages = 0;
  TByteReader r(in);
  char magic[3] = {};
  for (char& c : magic) c = char(r.U8());
  if (!r.ok() || std::memcmp(magic, "DFF", 3) != 0) return;
  Version = r.U8();
  if (Version < 1 || Version > 3) return;

  uint16_t glyphCount = r.U16();
  CellWidth = r.U16();
  CellHeight = r.U16();
  Margin = r.I32();
  CellsPerRow = r.U16();
  RowsPerPage = r.U16();
  // Multiplied in 32 bits and cut to 16: 16 cells per row and 16 rows give 256.
  CellsPerPage = uint16_t(uint32_t(CellsPerRow) * RowsPerPage);
  PageCount = r.U16();

  for (int i = 0; i < PageCount && r.ok(); ++i) {
    uint32_t size = r.U32();
    if (!r.ok()) break;
    // Pages past the limit are skipped by their size, so the glyph records after them still start
    // at the right byte.
    if (i >= kMaxPages) {
      r.Skip(size);
      continue;
    }
    std::vector<uint8_t> page;
    if (!Inflate(r.Bytes(size), kPageBytes, page)) ++BadPages;
    // A page that inflated partly keeps its upper rows' glyphs; one that gave nothing stays empty.
    if (!page.empty()) page.resize(kPageBytes, 0);
    Pages.push_back(std::move(page));
  }

  ReadGlyphs(r, glyphCount);
  // Version 2 appends the distance-field flag byte and version 3 the space advance; a read that
  // fails keeps the defaults.
  if (Version >= 2) {
    uint8_t flag = r.U8();
    if (r.ok()) IsDistanceField = flag != 0;
  }
  if (Version == 3) {
    uint16_t advance = r.U16();
    if (r.ok()) table_[32].Advance = advance;
  }
  if (table_[32].Advance == 0) table_[32].Advance = 10;
  // Runs last because it needs the whole table read.
  RedirectMissingGlyphs();
}

void TDistanceFieldFont::RedirectMissingGlyphs() {
  // A glyph counts as drawn only when its entry names itself and has both a cell and an advance.
  auto drawn = [&](char16_t ch) { return table_[ch].Code == ch && table_[ch].Cell != 0 && table_[ch].Advance != 0; };
  const char16_t replacement = drawn(u'\uFFFD') ? u'\uFFFD' : u'?';
  if (!drawn(replacement)) return;
  auto printable = [](uint32_t ch) {
    return ch >= 0x20 && (ch < 0x7F || ch > 0x9F) && (ch < 0xDC00 || ch > 0xDFFF) && ch != 0xFFFF;
  };
  // Only entries with Code 0 change, so glyphs and redirects the file set stay as they are;
  // controls, 0x7F to 0x9F, low surrogates and 0xFFFF stay empty.
  for (uint32_t ch = 0; ch < table_.size(); ++ch)
    if (table_[ch].Code == 0 && printable(ch)) table_[ch].Code = replacement;
}

void TDistanceFieldFont::ReadGlyphs(TByteReader& r, int count) {
  for (int i = 0; i < count; ++i) {
    uint16_t code = r.U16();
    uint16_t check = r.U16();
    if (!r.ok()) return;
    TGlyph& g = table_[code];
    g.Code = check;
    // A redirect record is only code and check: its entry points at `check`, and no cell, advance
    // or height follow in the stream.
    if (check != code) continue;
    g.Cell = r.U16();
    g.Advance = r.U16();
    g.Height = r.U16();
  }
}

void TDistanceFieldFont::UploadPages(TOGL_Renderer& renderer) {
  uploadedTo_ = &renderer;
  Textures.clear();
  for (const auto& page : Pages)
    Textures.push_back(page.empty() ? 0
                                    : renderer.CreateTextureLinear(kPageSize, kPageSize, renderer.singleChannelFormat,
                                                                   GL_RED, page.data(), false, false));
}

bool TDistanceFieldFont::Place(uint16_t cell, TCellPlace& place) const {
  if (CellsPerPage == 0 || CellsPerRow == 0) return false;
  // With 16 cells per row, 256 per page and 32 x 32 cells, cell 300 is on page 1 with k = 44, so
  // column 12 x 32 = 384 and row 2 x 32 = 64.
  place.page = cell / CellsPerPage;
  if (place.page >= int(Pages.size()) || Pages[place.page].empty()) return false;
  int k = cell % CellsPerPage;
  place.column = (k % CellsPerRow) * CellWidth;
  place.row = (k / CellsPerRow) * CellHeight;
  // A corner past the page edge is rejected, as happens when the header claims more rows than fit
  // in 512 texels.
  return place.column < kPageSize && place.row < kPageSize;
}
