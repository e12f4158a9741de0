/*
 * Saves the font's gap and both parameters, sets the clamped gap and any given parameters, and
 * puts all three back when destroyed.
 */
#include "font/ScopedFontSettings.h"

#include <algorithm>
#include <cstdint>

#include "font/FontBase.h"

TScopedFontSettings::TScopedFontSettings(TOGL_Font_Base& font, int gap, long double param1, long double param2)
    : font_(font), gap_(font.CharGap), param1_(font.RenderParam1), param2_(font.RenderParam2) {
  font.CharGap = int16_t(std::clamp<int>(gap, INT16_MIN, INT16_MAX));
  // Both 0 leaves the font's parameters alone; the destructor restores the same values either way.
  if (param1 == 0 && param2 == 0) return;
  font.RenderParam1 = param1;
  font.RenderParam2 = param2;
}

TScopedFontSettings::~TScopedFontSettings() {
  font_.CharGap = gap_;
  font_.RenderParam1 = param1_;
  font_.RenderParam2 = param2_;
}
