#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Where small distance-field text quads, once drawn, are kept: each distinct glyph quad
// (its page texture and rectangle, its size on screen, its edge settings) gets a place
// in an atlas, filled once with what the text program made of it (white, unblended), and
// is then drawn as a plain textured quad tinted by the text colour: the same pixels, up
// to the 8-bit rounding of the kept coverage, for a texel fetch instead of the field's
// filter and edge ramp on every pixel. Pure bookkeeping: the GL object fills the atlases.
class TGlyphCache {
 public:
  static constexpr int kAtlasSize = 1024;
  static constexpr int kMaxGlyphSide = 64;
  static constexpr int kMaxAtlases = 4;

  struct Key {
    GLuint texture = 0;
    float u = 0, v = 0, du = 0, dv = 0;
    int width = 0, height = 0;
    float udLo = 0, udHi = 0;
    bool outline = false;
    bool operator==(const Key&) const = default;
  };
  // Where a glyph's coverage is not zero, within its place.
  struct Ink {
    int x = 0, y = 0, width = 0, height = 0;
  };
  struct Place {
    GLuint atlas = 0;
    int x = 0, y = 0;  // texel corner in the atlas, rows from the bottom
    Ink ink;           // until it is measured, the whole place
  };

  // Where the glyph was drawn, or null when it has no place yet.
  const Place* Find(const Key& key) const;
  // A new place for the glyph: on an atlas with room, or on one `makeAtlas` makes (up to
  // kMaxAtlases); null when it is larger than kMaxGlyphSide or no atlas has room.
  const Place* Reserve(const Key& key, const std::function<GLuint()>& makeAtlas);
  // Keeps what a look at the drawn glyph found of its ink.
  void SetInk(const Key& key, const Ink& ink);
  // The ink of `width` x `height` RGBA texels, rows from the bottom: where alpha is not zero.
  static Ink FindInk(const uint8_t* rgba, int width, int height);
  // Forgets every glyph drawn from `texture`, which was deleted or refilled.
  void Forget(GLuint texture);
  bool IsSource(GLuint texture) const { return sources_.count(texture) != 0; }
  bool IsAtlas(GLuint texture) const;
  const std::vector<GLuint>& Atlases() const { return atlases_; }
  size_t Glyphs() const { return places_.size(); }

 private:
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  // A row of places of one height, filled from the left.
  struct Shelf {
    int atlas, y, height, used;
  };
  bool Fit(int width, int height, Place& place);

  std::unordered_map<Key, Place, KeyHash> places_;
  std::unordered_set<GLuint> sources_;
  std::vector<GLuint> atlases_;
  std::vector<Shelf> shelves_;
  std::vector<int> atlasTop_;  // rows in use in each atlas
};
