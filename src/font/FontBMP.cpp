/*
 * Packs a bitmap font's coverage images into the same table-and-pages data a DFF file gives, so
 * TOGL_Font_DFF draws it unchanged. BuildGlyphPages makes one pass to size a single cell to the
 * largest drawable image plus its border. A second pass hands out cells from 1 in character order,
 * adds zeroed pages as cells need them and copies each image in. The BMP font uploads those pages
 * once and answers every scale with itself.
 */
#include "font/FontBMP.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kPage = TDistanceFieldFont::kPageSize;
// A texel of empty border keeps linear filtering from pulling in the next cell.
constexpr int kMargin = 1;

// The pixel count must match the size and image plus border must fit one page, so Blit writes only
// inside its page.
bool Drawable(const TZQGlyph& g) {
  return g.Width > 0 && g.Height > 0 && g.Pixels.size() == size_t(g.Width) * g.Height &&
         g.Width + 2 * kMargin <= kPage && g.Height + 2 * kMargin <= kPage;
}

// Copies an image into its cell; rows go bottom first, as pages are uploaded.
void Blit(const TZQGlyph& g, std::vector<uint8_t>& page, int column, int row) {
  for (int y = 0; y < g.Height; ++y) {
    // With a height of 10, y = 0 reads source row 9.
    const uint8_t* src = g.Pixels.data() + size_t(g.Height - 1 - y) * g.Width;
    std::copy(src, src + g.Width, page.begin() + size_t(row + kMargin + y) * kPage + column + kMargin);
  }
}

}  // namespace

TDistanceFieldFont* BuildGlyphPages(const TZQFont& font) {
  auto data = std::make_unique<TDistanceFieldFont>();
  data->Version = 2;
  data->IsDistanceField = false;
  data->Margin = kMargin;
  // Starting at 1 keeps the divisions below defined for a font with no drawable glyph: 512 cells
  // per row.
  int cellWidth = 1, cellHeight = 1;
  for (int ch = 0; ch < 65536; ++ch) {
    const TZQGlyph& g = font.Glyph(char16_t(ch));
    if (!Drawable(g)) continue;
    cellWidth = std::max(cellWidth, g.Width + 2 * kMargin);
    cellHeight = std::max(cellHeight, g.Height + 2 * kMargin);
  }
  data->CellWidth = uint16_t(cellWidth);
  data->CellHeight = uint16_t(cellHeight);
  data->CellsPerRow = uint16_t(kPage / cellWidth);
  data->RowsPerPage = uint16_t(kPage / cellHeight);
  // Capped because 1 x 1 cells give 512 x 512 = 262,144 per page, too many for 16 bits.
  data->CellsPerPage = uint16_t(std::min(data->CellsPerRow * data->RowsPerPage, 65535));

  int cell = 1;  // cell 0 stands for "no image"
  for (int ch = 0; ch < 65536; ++ch) {
    const TZQGlyph& g = font.Glyph(char16_t(ch));
    // The image width doubles as the advance; a glyph without an image still gets its entry, with
    // Cell 0.
    if (g.Check != ch || g.Width == 0) continue;
    TGlyph& entry = data->Entry(char16_t(ch));
    entry = {uint16_t(ch), g.Width, g.Height, 0};
    TCellPlace place;
    // Past 16-bit cell numbers or kMaxPages pages a glyph keeps its advance and height but no
    // image.
    if (!Drawable(g) || cell > 65535 || cell / data->CellsPerPage >= TDistanceFieldFont::kMaxPages) continue;
    while (int(data->Pages.size()) <= cell / data->CellsPerPage)
      data->Pages.emplace_back(TDistanceFieldFont::kPageBytes, 0);
    data->Place(uint16_t(cell), place);
    Blit(g, data->Pages[place.page], place.column, place.row);
    entry.Cell = uint16_t(cell++);
  }
  data->PageCount = uint16_t(data->Pages.size());
  // The same space fallback Load applies to files.
  if (data->Entry(32).Advance == 0) data->Entry(32).Advance = 10;
  data->RedirectMissingGlyphs();
  return data.release();
}

TOGL_Font_BMP::TOGL_Font_BMP(TOGL_Renderer* renderer, std::string name, long double scale, const TZQFont& font)
    : TOGL_Font_DFF(renderer, std::move(name), scale, BuildGlyphPages(font)) {
  // Without a renderer the pages are never uploaded: the font measures but draws nothing.
  if (renderer) Data()->UploadPages(*renderer);
}

// Coverage images are drawn at one size, so the font returns itself with one more reference for
// the caller.
TOGL_Font_Base* TOGL_Font_BMP::CloneAtScale(long double) {
  AddRef();
  return this;
}

TOGL_Font_Base* LoadBitmapFont(TOGL_Renderer* renderer, const std::string& path, std::istream* stream,
                               long double scale) {
  if (!stream) return nullptr;
  auto font = std::make_unique<TZQFont>();
  font->Load(*stream, true);
  return new TOGL_Font_BMP(renderer, path, scale, *font);
}
