#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "model/Palette.h"

// The colours, palette ramps and noise the sample models are painted with.

constexpr double kPi = 3.14159265358979323846;

// Palette layout of the sample set: 1..24 side ramp, then 32-entry ramps.
enum Ramp : int { kGrey = 25, kSkin = 57, kGreen = 89, kFire = 121, kBlue = 153, kSand = 185 };

using TRgbF = std::array<double, 3>;

extern const std::vector<TRgbF> kFireStops;

int Clamp(int v, int lo, int hi);
// The side-colour ramp entry for a lightness in 0..1.
uint8_t Side(double light);
uint8_t Shade(Ramp ramp, double light);
TRgbF Mix(TRgbF a, TRgbF b, double t);
// Colour at t (0..1) along evenly spaced stops.
TRgbF Gradient(const std::vector<TRgbF>& stops, double t);
TPalette UnitPalette(TRgbF side);
// An intensity model's palette: entries 25..255 are the glow ramp it is drawn with.
TPalette GlowPalette(TRgbF side, const std::vector<TRgbF>& stops);
// Smooth value noise in 0..1.
double Noise(double x, double y, int seed);
// 4 x 4 ordered dither threshold in 0..1, for soft one-bit edges.
double Dither(int x, int y);
