/*
 * Builds the 256-entry palettes and colour helpers used to paint the sample models. Ramps are
 * filled by sampling Gradient over evenly spaced stops, and SetEntry stores each colour in blue,
 * green, red byte order. UnitPalette lays out the fixed ramps, and GlowPalette starts from it and
 * then overwrites entries 25..255 with one glow ramp. Noise and Dither give smooth and ordered
 * per-pixel values in 0..1 for shading and soft edges.
 */
#include "SamplePaint.h"

#include <algorithm>
#include <cmath>

namespace {

void SetEntry(TPalette& p, int i, TRgbF rgb) {
  p[3 * i] = static_cast<uint8_t>(std::clamp(rgb[2], 0.0, 255.0));
  p[3 * i + 1] = static_cast<uint8_t>(std::clamp(rgb[1], 0.0, 255.0));
  p[3 * i + 2] = static_cast<uint8_t>(std::clamp(rgb[0], 0.0, 255.0));
}

void SetRamp(TPalette& p, int first, int count, const std::vector<TRgbF>& stops) {
  // The first entry gets the first stop and the last entry the last stop, since t runs from 0 to
  // exactly 1.
  for (int k = 0; k < count; ++k) SetEntry(p, first + k, Gradient(stops, k / double(count - 1)));
}

double Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double(h ^ (h >> 16)) / 4294967296.0;
}

}  // namespace

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
// Maps lightness onto entries 1..24; for example, 0.5 gives lround(11.5) = 12, so entry 13.
uint8_t Side(double light) { return static_cast<uint8_t>(1 + Clamp(int(std::lround(light * 23)), 0, 23)); }
uint8_t Shade(Ramp ramp, double light) {
  // Picks one of the ramp's 32 entries; kFire at full light gives 121 + 31 = 152.
  return static_cast<uint8_t>(ramp + Clamp(int(std::lround(light * 31)), 0, 31));
}

TRgbF Mix(TRgbF a, TRgbF b, double t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

TRgbF Gradient(const std::vector<TRgbF>& stops, double t) {
  t = std::clamp(t, 0.0, 1.0) * double(stops.size() - 1);
  // Needs at least two stops; clamping i keeps t = 1 on the last segment at fraction 1. With five
  // stops, t = 0.6 scales to 2.4, mixing stops 2 and 3 at 0.4.
  size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
  return Mix(stops[i], stops[i + 1], t - double(i));
}

const std::vector<TRgbF> kFireStops = {{40, 0, 0}, {200, 30, 0}, {255, 140, 0}, {255, 230, 90}, {255, 255, 240}};

TPalette UnitPalette(TRgbF side) {
  TPalette p{};
  SetRamp(p, kGrey, 32, {{20, 20, 24}, {200, 205, 210}});
  SetRamp(p, kSkin, 32, {{70, 40, 25}, {240, 190, 150}});
  SetRamp(p, kGreen, 32, {{10, 40, 10}, {140, 220, 110}});
  SetRamp(p, kFire, 32, kFireStops);
  SetRamp(p, kBlue, 32, {{10, 20, 70}, {150, 230, 255}});
  SetRamp(p, kSand, 32, {{90, 70, 30}, {250, 230, 170}});
  // 217 + 39 reaches entry 255, so the top of the palette is white.
  SetRamp(p, 217, 39, {{255, 255, 255}, {255, 255, 255}});
  ApplySideColour(p, static_cast<uint8_t>(side[0]), static_cast<uint8_t>(side[1]), static_cast<uint8_t>(side[2]));
  return p;
}

TPalette GlowPalette(TRgbF side, const std::vector<TRgbF>& stops) {
  TPalette p = UnitPalette(side);
  // 25 + 231 = 256, so this replaces every ramp after the side entries.
  SetRamp(p, 25, 231, stops);
  return p;
}

double Noise(double x, double y, int seed) {
  int ix = int(std::floor(x));
  int iy = int(std::floor(y));
  double fx = x - ix;
  double fy = y - iy;
  // Smoothstep easing makes the noise's slope zero at lattice points, so cells join without
  // creases.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  double a = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * fx;
  double b = Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * fx;
  return a + (b - a) * fy;
}

double Dither(int x, int y) {
  static const int kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
  // The thresholds run from 1/32 to 31/32 and never reach 0 or 1.
  return (kBayer[(y & 3) * 4 + (x & 3)] + 0.5) / 16.0;
}
