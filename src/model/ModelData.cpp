/*
 * Builds one atlas from a parsed model file. Every frame's size and offsets go into the frame
 * table, and only frames with pixels are packed onto shelves and copied in upside down. A sprite
 * per frame is then derived from the table. Load adds the optional upload and the dropping of
 * pixels. Encoding and hasAlpha are set first because BytesPerTexel and CopyFrame read them. An
 * atlas past the limits gets zero size and no pixels, yet the table and sprites are still filled.
 */
#include "model/ModelData.h"

#include <algorithm>
#include <numeric>

#include "gl/OGLRenderer.h"
#include "model/GMFile.h"

int32_t AtlasColumns(int32_t frameCount) {
  int32_t c = 0;
  while (int64_t(c) * c < frameCount) ++c;
  return c;
}

TGMGL_Data::~TGMGL_Data() {
  // gl_ is only set when Load created a texture, so a model never uploaded deletes nothing.
  if (texture && gl_) gl_->DeleteTexture(texture);
}

TAtlasKind AtlasKindOf(char encoding) {
  if (encoding == 'A') return TAtlasKind::Colour;
  if (encoding == 'E') return TAtlasKind::Effect;
  return TAtlasKind::Indexed;
}

void TGMGL_Data::Load(std::istream* stream, std::string name, bool freeAfterUpload, TOGL_Renderer* gl) {
  fileName = std::move(name);
  if (!stream) return;
  TGM_File file;
  file.Load(*stream);
  BuildAtlas(file);
  // Pixels are empty when the atlas did not fit or no frame had pixels; then no texture is made
  // and gl_ stays null.
  if (gl && !pixels.empty()) {
    gl_ = gl;
    texture =
        gl->CreateTexture(atlasWidth, atlasHeight, GL_RGBA, hasAlpha ? GL_BGRA : GL_BGR, pixels.data(), false, true);
  }
  if (freeAfterUpload) pixels = {};
}

namespace {

struct Placement {
  int32_t frame, x, y;
};

// Only frames with pixels are packed, so only they are sorted and size the atlas: a
// truncated file can claim tens of thousands of empty frames. They come first, tallest
// then widest; `packed` is how many they are.
std::vector<int32_t> PackingOrder(const TGM_File& file, size_t& packed) {
  std::vector<int32_t> order(size_t(file.FrameCount()));
  std::iota(order.begin(), order.end(), 0);
  // The stable partition keeps frame index order inside both groups, and the stable sort keeps it
  // among frames of equal size.
  auto end = std::stable_partition(order.begin(), order.end(), [&](int32_t i) { return file.GetFrame(i).HasPlanes(); });
  std::stable_sort(order.begin(), end, [&](int32_t a, int32_t b) {
    const GMFrame& fa = file.GetFrame(a);
    const GMFrame& fb = file.GetFrame(b);
    return fa.height != fb.height ? fa.height > fb.height : fa.width > fb.width;
  });
  packed = size_t(end - order.begin());
  return order;
}

// A square grid of the largest packed frame; 0 when that is past the atlas limits.
int32_t AtlasWidth(const TGM_File& file, const std::vector<int32_t>& order, size_t packed, bool& fits) {
  int32_t maxW = 0;
  int32_t maxH = 0;
  for (size_t i = 0; i < packed; ++i) {
    const GMFrame& f = file.GetFrame(order[i]);
    maxW = std::max<int32_t>(maxW, f.width);
    maxH = std::max<int32_t>(maxH, f.height);
  }
  // Ten frames, the largest 32 wide and 48 tall: 4 columns, width 128, height 192, 24576 texels,
  // well inside the limits.
  int32_t columns = AtlasColumns(file.FrameCount());
  int64_t width = int64_t(columns) * maxW;
  int64_t rows = int64_t(columns) * maxH;
  fits = width <= TGMGL_Data::kMaxAtlasSide && rows <= TGMGL_Data::kMaxAtlasSide &&
         width * rows <= TGMGL_Data::kMaxAtlasTexels;
  return fits ? static_cast<int32_t>(width) : 0;
}

// Shelves first, so that the atlas is allocated at the height it ends up with.
std::vector<Placement> PlaceOnShelves(const TGM_File& file, const std::vector<int32_t>& order, size_t packed,
                                      int32_t atlasWidth, int32_t& atlasHeight) {
  std::vector<Placement> placements;
  int32_t cursorX = 0;
  int32_t shelfY = 0;
  int32_t shelfH = 0;
  for (size_t i = 0; i < packed; ++i) {
    const GMFrame& f = file.GetFrame(order[i]);
    // The first frame, or one wider than what is left of the shelf, opens a new shelf;
    // tallest-first order makes that frame the shelf's height. At width 128, four 32-wide frames
    // share a shelf and the fifth starts the next.
    if (cursorX + f.width > atlasWidth || shelfH == 0) {
      shelfY += shelfH;
      shelfH = f.height;
      cursorX = 0;
    }
    placements.push_back({order[i], cursorX, shelfY});
    cursorX += f.width;
  }
  atlasHeight = shelfY + shelfH;
  return placements;
}

}  // namespace

void TGMGL_Data::BuildAtlas(const TGM_File& file) {
  encoding = file.Encoding();
  atlasKind_ = AtlasKindOf(encoding);
  hasAlpha = IsColourEncoding(encoding);
  canvasWidth = file.CanvasWidth();
  canvasHeight = file.CanvasHeight();
  frameCount = file.FrameCount();
  frameTable.assign(frameCount, {});
  for (int32_t i = 0; i < frameCount; ++i) {
    const GMFrame& f = file.GetFrame(i);
    TGMGL_FrameEntry& e = frameTable[i];
    e.width = f.width;
    e.height = f.height;
    e.offsetX = f.offsetX;
    // Canvas height 100 and OffsetY -30 give top 20.
    e.top = canvasHeight / 2 + f.offsetY;
  }
  size_t packed = 0;
  const std::vector<int32_t> order = PackingOrder(file, packed);
  bool fits = false;
  atlasWidth = AtlasWidth(file, order, packed, fits);
  atlasTooLarge = !fits;
  // Passing 0 frames when the atlas does not fit leaves no placements and an atlas height of 0.
  const std::vector<Placement> placements = PlaceOnShelves(file, order, fits ? packed : 0, atlasWidth, atlasHeight);
  // Zero fill means texels no frame covers stay all zero.
  pixels.assign(size_t(atlasWidth) * atlasHeight * BytesPerTexel(), 0);
  for (const Placement& p : placements) {
    const GMFrame& f = file.GetFrame(p.frame);
    TGMGL_FrameEntry& e = frameTable[p.frame];
    e.u0 = float(p.x) / float(atlasWidth);
    e.uSize = float(f.width) / float(atlasWidth);
    e.v0 = float(p.y) / float(atlasHeight);
    e.vSize = float(f.height) / float(atlasHeight);
    CopyFrame(f, p.x, p.y);
  }
  BuildSprites();
}

void TGMGL_Data::BuildSprites() {
  sprites.resize(frameTable.size());
  for (size_t i = 0; i < frameTable.size(); ++i) {
    const TGMGL_FrameEntry& f = frameTable[i];
    // Canvas height 100, top 20, height 40: bottom = -50 + 40 = -10, the frame's lower edge
    // relative to the canvas centre.
    int64_t bottom = -int64_t(canvasHeight / 2) + (int64_t(canvasHeight) - f.top - f.height);
    sprites[i] = {f.u0, f.v0, f.uSize, f.vSize, f.offsetX, bottom, float(f.width), float(f.height)};
  }
}

// Source row r lands on atlas row y + height - 1 - r: the texture's row 0 is its bottom.
void TGMGL_Data::CopyFrame(const GMFrame& f, int32_t x, int32_t y) {
  int bpt = BytesPerTexel();
  // Indexed texels get coverage 127 for encoding 'S' and 255 otherwise, but 0 where the index is
  // 0.
  uint8_t coverage = encoding == 'S' ? 127 : 255;
  for (int32_t r = 0; r < f.height; ++r) {
    uint8_t* out = &pixels[(size_t(y + f.height - 1 - r) * atlasWidth + x) * bpt];
    for (int32_t c = 0; c < f.width; ++c, out += bpt) {
      size_t p = size_t(r) * f.width + c;
      if (hasAlpha) {
        // Colour encodings take three bytes per pixel from main and the fourth from the alpha
        // plane.
        std::copy_n(&f.main[3 * p], 3, out);
        out[3] = f.alpha[p];
        continue;
      }
      uint8_t index = f.main[p];
      out[0] = index ? coverage : 0;
      // A frame without an auxiliary plane writes 0 there.
      out[1] = f.aux.empty() ? 0 : f.aux[p];
      out[2] = index;
    }
  }
}
