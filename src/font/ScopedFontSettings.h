#pragma once
#include <cstdint>

class TOGL_Font_Base;

// Fonts are shared: an element that draws with its own character gap or rendering
// parameters gives them to the font for the life of this object, which then puts back
// what it found. Parameters both 0 leave the font's own in force.
class TScopedFontSettings {
 public:
  TScopedFontSettings(TOGL_Font_Base& font, int gap, long double param1 = 0, long double param2 = 0);
  ~TScopedFontSettings();
  TScopedFontSettings(const TScopedFontSettings&) = delete;
  TScopedFontSettings& operator=(const TScopedFontSettings&) = delete;

 private:
  TOGL_Font_Base& font_;
  int16_t gap_;
  long double param1_;
  long double param2_;
};
