/*
 * Holds what every font shares: line height from cell height and scale, the two distance-field
 * parameters derived from the scale, fitting text into a width, colour setup, and the gap that
 * measuring sets and puts back.
 */
#include "font/FontBase.h"

#include <algorithm>
#include <cmath>

#include "gl/OGLRenderer.h"

int TOGL_Font_Base::LineHeight() const { return int(std::trunc(CellHeight * Scale)); }

void TOGL_Font_Base::UpdateRenderParams() {
  // At scale 1 this gives 0.3 and 0.58; at scale 0.5, (0.5 - 0.25) x 0.4 = 0.1 and 0.5 x 0.2 +
  // 0.58 = 0.68.
  RenderParam1 = std::min<long double>(ParamMax, std::max<long double>(Scale - ParamStart, 0) * ParamSlope);
  RenderParam2 = std::max<long double>(1 - std::min<long double>(Scale, 1), 0) * ParamRange + ParamBase;
}

int TOGL_Font_Base::CharsThatFit(std::u16string_view text, int width, int gap) {
  SetCharGap(gap);
  int fit = 0;
  int64_t sum = 0;
  for (char16_t ch : text) {
    int advance = CharAdvance(ch);
    if (sum + advance > width) {
      // The overhanging character still counts when at most half of it is past the width: sum 95,
      // advance 8, width 100 overhangs by 3 and counts.
      if (sum + advance - width <= advance / 2.0) ++fit;
      break;
    }
    sum += advance;
    ++fit;
  }
  RestoreCharGap();
  return fit;
}

void TOGL_Font_Base::SetColour(float red, float green, float blue, float alpha) {
  if (!renderer_) return;
  renderer_->SetColour(red, green, blue, alpha);
  SelectTextQuadType(*renderer_, IsDistanceField);
  if (!IsDistanceField) return;
  // Parameters left unset are worked out once, on the first coloured draw.
  if (RenderParam1 == 0 && RenderParam2 == 0) UpdateRenderParams();
  renderer_->SetUD(float(RenderParam1), float(RenderParam2));
}

TOGL_Font_Base* TOGL_Font_Base::CloneAtScale(long double) { return nullptr; }

// Clamped, not cut to 16 bits: a gap of 65535 must not become -1.
void TOGL_Font_Base::SetCharGap(int gap) {
  SavedCharGap = CharGap;
  CharGap = int16_t(std::clamp<int>(gap, INT16_MIN, INT16_MAX));
}

void TOGL_Font_Base::RestoreCharGap() { CharGap = SavedCharGap; }

void TOGL_Font_Base::SetOutline(bool on) {
  if (renderer_) SetUDIFlag(*renderer_, on);
}
