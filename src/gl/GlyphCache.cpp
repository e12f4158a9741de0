/*
 * Keeps the bookkeeping for glyph atlas places. Reserve checks the size and asks Fit for room.
 * When nothing fits, it makes a new atlas through the caller's callback, then records the place
 * under its key with the ink set to the whole rectangle until SetInk narrows it. Find looks up a
 * place, and FindInk scans alpha for the box of covered texels. Forget drops every place drawn
 * from one source texture, while the shelf room they took stays used.
 */
#include "gl/GlyphCache.h"

#include <algorithm>
#include <cstring>

namespace {
template <class T>
void Mix(size_t& hash, const T& value) {
  uint32_t bits = 0;
  // Copies the first min(4, sizeof(T)) bytes: the bit pattern of a float or GLuint, or the single
  // byte of a bool with the other three left zero.
  std::memcpy(&bits, &value, sizeof(uint32_t) < sizeof(T) ? sizeof(uint32_t) : sizeof(T));
  hash = (hash ^ bits) * 0x100000001b3ull;
}
}  // namespace

size_t TGlyphCache::KeyHash::operator()(const Key& key) const {
  size_t hash = 0xcbf29ce484222325ull;
  Mix(hash, key.texture);
  Mix(hash, key.u);
  Mix(hash, key.v);
  Mix(hash, key.du);
  Mix(hash, key.dv);
  Mix(hash, key.width);
  Mix(hash, key.height);
  Mix(hash, key.udLo);
  Mix(hash, key.udHi);
  Mix(hash, key.outline);
  return hash;
}

const TGlyphCache::Place* TGlyphCache::Find(const Key& key) const {
  auto found = places_.find(key);
  return found == places_.end() ? nullptr : &found->second;
}

const TGlyphCache::Place* TGlyphCache::Reserve(const Key& key, const std::function<GLuint()>& makeAtlas) {
  // Sizes outside 1..kMaxGlyphSide are refused before any shelf or atlas is taken.
  if (key.width < 1 || key.height < 1 || key.width > kMaxGlyphSide || key.height > kMaxGlyphSide) return nullptr;
  Place place;
  if (!Fit(key.width, key.height, place)) {
    if (int(atlases_.size()) == kMaxAtlases) return nullptr;
    GLuint atlas = makeAtlas();
    if (!atlas) return nullptr;
    atlases_.push_back(atlas);
    atlasTop_.push_back(0);
    // On the fresh atlas the top is 0, so Fit can open a new shelf there for any accepted height.
    if (!Fit(key.width, key.height, place)) return nullptr;
  }
  sources_.insert(key.texture);
  place.ink = {0, 0, key.width, key.height};
  // operator[] inserts or overwrites, so reserving a key that already has a place replaces it and
  // the old room stays taken.
  return &(places_[key] = place);
}

void TGlyphCache::SetInk(const Key& key, const Ink& ink) {
  auto found = places_.find(key);
  if (found != places_.end()) found->second.ink = ink;
}

TGlyphCache::Ink TGlyphCache::FindInk(const uint8_t* rgba, int width, int height) {
  // The bounds start inverted, and right stays -1 when no texel has alpha. Example: in a 3x2 image
  // with only row 1, column 2 opaque, the result is {2, 1, 1, 1}.
  int left = width, right = -1, bottom = height, top = -1;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if (rgba[(size_t(row) * size_t(width) + size_t(column)) * 4 + 3] == 0) continue;
      left = std::min(left, column), right = std::max(right, column);
      bottom = std::min(bottom, row), top = std::max(top, row);
    }
  }
  // No ink gives an all-zero Ink, whose width 0 the drawing side treats as nothing to draw.
  if (right < 0) return {};
  return {left, bottom, right - left + 1, top - bottom + 1};
}

// Shelves as tall as their glyphs: the glyphs of one font at one scale share a few heights.
bool TGlyphCache::Fit(int width, int height, Place& place) {
  // First fit among shelves of exactly this height. Example: a shelf with used 1000 cannot take a
  // 30-wide glyph in a 1024-wide atlas.
  for (Shelf& shelf : shelves_) {
    if (shelf.height != height || shelf.used + width > kAtlasSize) continue;
    place = {atlases_[size_t(shelf.atlas)], shelf.used, shelf.y, {}};
    shelf.used += width;
    return true;
  }
  for (size_t a = 0; a < atlases_.size(); ++a) {
    if (atlasTop_[a] + height > kAtlasSize) continue;
    // The new shelf starts with used equal to the width, because the glyph takes its left end.
    shelves_.push_back({int(a), atlasTop_[a], height, width});
    atlasTop_[a] += height;
    place = {atlases_[a], 0, shelves_.back().y, {}};
    return true;
  }
  return false;
}

// The room they took stays taken: fonts are rarely freed while the program runs.
void TGlyphCache::Forget(GLuint texture) {
  // Textures that never had a glyph reserved return at once, sparing the scan of every place.
  if (!sources_.erase(texture)) return;
  std::erase_if(places_, [texture](const auto& entry) { return entry.first.texture == texture; });
}

bool TGlyphCache::IsAtlas(GLuint texture) const {
  return texture != 0 && std::find(atlases_.begin(), atlases_.end(), texture) != atlases_.end();
}
