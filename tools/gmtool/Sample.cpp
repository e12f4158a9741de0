/*
 * Builds a fixed set of animated sample models and writes each one to disk as encoded frames plus
 * a .p16 palette file. Each model comes from a painter function called once per frame with the
 * frame index and count. A painter draws shapes onto a fresh TSampleSprite in call order, through
 * callbacks that set palette indices, colour with alpha, or plain intensity, and Take returns the
 * frame. Most motion is driven by Phase or f / n, so the last frame leads smoothly back into the
 * first. SampleModels pairs each painter with a file name, encoding letter, frame count and
 * palette, and WriteSampleSet encodes and writes them in that order.
 */
#include "Sample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>

#include "SamplePaint.h"
#include "SampleSprite.h"
#include "model/GMWriter.h"

namespace fs = std::filesystem;

namespace {

// Returns the fraction f / n of a full turn in radians: frame 4 of 16 gives pi / 2. Frames run
// from 0 to n - 1, so the last frame stops one step short of 2 pi and the cycle loops back to
// frame 0 without a repeated frame.
double Phase(int f, int n) { return 2 * kPi * f / n; }

using Painter = std::function<GMFrame(int f, int n)>;

// Calls paint once per frame index, in order, and passes the count so each painter can scale its
// motion to the cycle.
std::vector<GMFrame> Animate(int n, const Painter& paint) {
  std::vector<GMFrame> frames;
  for (int f = 0; f < n; ++f) frames.push_back(paint(f, n));
  return frames;
}

// --- index models ---------------------------------------------------------------------

GMFrame Infantry(int f, int n) {
  TSampleSprite s(14, 22, false);
  double p = Phase(f, n);
  double swing = 0.55 * std::sin(p);
  auto leg = [&](double a, double light) {
    s.Line(7, 13, 7 + 7 * std::sin(a), 13 + 7 * std::cos(a), 2.4,
           [&](int x, int y, double) { s.Index(x, y, Side(light), 1); });
  };
  // The far leg is drawn before the body and the near leg after it, with opposite swing, so the
  // two legs scissor.
  leg(-swing, 0.25);
  s.Line(7, 7, 7 - 5 * std::sin(swing), 7 + 5 * std::cos(swing), 2,
         [&](int x, int y, double) { s.Index(x, y, Side(0.4), 2); });
  s.Rect(4, 6, 10, 14, [&](int x, int y) { s.Index(x, y, Side(0.95 - 0.08 * (x - 4) - 0.03 * (y - 6)), 3); });
  leg(swing, 0.45);
  s.Line(3, 10, 12, 8, 1.5, [&](int x, int y, double t) { s.Index(x, y, Shade(kGrey, 0.3 + 0.3 * t), 4); });
  s.Ellipse(7, 3.5, 2.6, 2.6, [&](int x, int y, double u, double v) {
    s.Index(x, y, v < -0.1 ? Side(0.75 - 0.2 * u) : Shade(kSkin, 0.8 - 0.3 * u), 5);
  });
  s.Line(7 + 5 * std::sin(swing), 7 + 5 * std::cos(swing), 7, 7, 2,
         [&](int x, int y, double) { s.Index(x, y, Shade(kSkin, 0.6), 2); });
  // |sin p| peaks twice per cycle, so the figure bobs twice per stride. At a peak, 1.4 rounds to a
  // bob of 1; near the ends of the swing the bob is 0.
  int bob = int(std::lround(std::abs(std::sin(p)) * 1.4));
  return s.Take(0, -bob);
}

GMFrame Tank(int f, int n) {
  TSampleSprite s(32, 32, false);
  double turn = Phase(f, n);
  for (int side = 0; side < 2; ++side) {
    int x0 = side ? 24 : 3;
    s.Rect(x0, 3, x0 + 5, 29, [&](int x, int y) {
      // Tread stripes repeat every 4 rows. The left side shifts by -f and the right by +f, so the
      // two treads run opposite ways. & 3 still yields 0 to 3 when the sum is negative.
      bool tread = ((y + (side ? f : -f)) & 3) < 2;
      s.Index(x, y, Shade(kGrey, tread ? 0.35 : 0.15), 1);
    });
  }
  s.Rect(8, 5, 24, 27, [&](int x, int y) { s.Index(x, y, Side(0.85 - 0.02 * (x - 8) - 0.015 * (y - 5)), 2); });
  s.Rect(9, 5, 23, 7, [&](int x, int y) { s.Index(x, y, Side(1.0), 2); });
  // The barrel makes one full turn per cycle; at frame 0 it ends at (16, 2).
  s.Line(16, 16, 16 + 14 * std::sin(turn), 16 - 14 * std::cos(turn), 2.6,
         [&](int x, int y, double t) { s.Index(x, y, Shade(kGrey, 0.6 - 0.3 * t), 3); });
  s.Ellipse(16, 16, 6.2, 6.2, [&](int x, int y, double u, double v) { s.Index(x, y, Side(0.7 - 0.25 * (u + v)), 4); });
  s.Ellipse(16 - 2 * std::sin(turn + 1), 16 + 2 * std::cos(turn + 1), 1.5, 1.5,
            [&](int x, int y, double, double) { s.Index(x, y, Shade(kGrey, 0.85), 5); });
  return s.Take();
}

GMFrame Walker(int f, int n) {
  TSampleSprite s(26, 30, false);
  double p = Phase(f, n);
  for (int k = 0; k < 2; ++k) {
    double a = (k ? 1 : -1) * 0.5 * std::sin(p);
    double hx = k ? 17 : 9;
    double kx = hx + 5 * std::sin(a + 0.5 * (k ? 1 : -1));
    double ky = 20;
    // The max with 0 lifts each foot, by up to 2.5 rows, only during its own half of the cycle, so
    // both feet are never raised at once.
    double lift = std::max(0.0, (k ? 1 : -1) * std::cos(p)) * 2.5;
    s.Line(hx, 15, kx, ky, 3, [&](int x, int y, double) { s.Index(x, y, Shade(kGrey, 0.45), 1); });
    s.Line(kx, ky, hx + 3 * std::sin(a), 28 - lift, 3,
           [&](int x, int y, double) { s.Index(x, y, Shade(kGrey, 0.3), 1); });
    s.Rect(int(hx + 3 * std::sin(a)) - 3, int(28 - lift), int(hx + 3 * std::sin(a)) + 3, int(30 - lift),
           [&](int x, int y) { s.Index(x, y, Shade(kGrey, 0.2), 1); });
  }
  // lround rounds halves away from zero, so |cos p| = 1 gives 1.5, which becomes 2; the body bobs
  // by 0, 1 or 2 rows.
  int bob = int(std::lround(std::abs(std::cos(p)) * 1.5));
  s.Rect(5, 5 + bob, 21, 16 + bob, [&](int x, int y) { s.Index(x, y, Side(0.9 - 0.03 * (x - 5)), 2); });
  s.Rect(9, 7 + bob, 17, 11 + bob, [&](int x, int y) { s.Index(x, y, Shade(kBlue, 0.4 + 0.05 * (y - 7 - bob)), 3); });
  s.Rect(3, 9 + bob, 6, 13 + bob, [&](int x, int y) { s.Index(x, y, Shade(kGrey, 0.6), 4); });
  s.Rect(20, 9 + bob, 23, 13 + bob, [&](int x, int y) { s.Index(x, y, Shade(kGrey, 0.6), 4); });
  return s.Take();
}

GMFrame Harvester(int f, int n) {
  TSampleSprite s(30, 24, false);
  double turn = Phase(f, n);
  s.Rect(3, 5, 21, 19, [&](int x, int y) { s.Index(x, y, Side(0.9 - 0.025 * (x - 3) - 0.02 * (y - 5)), 1); });
  s.Rect(5, 7, 12, 12, [&](int x, int y) { s.Index(x, y, Shade(kBlue, 0.5), 2); });
  s.Rect(13, 8, 20, 17, [&](int x, int y) { s.Index(x, y, Shade(kSand, 0.45 + 0.1 * ((x + y) & 1)), 3); });
  for (int w = 0; w < 2; ++w) {
    s.Rect(5 + 11 * w, 18, 10 + 11 * w, 22,
           [&](int x, int y) { s.Index(x, y, Shade(kGrey, ((x + f) & 1) ? 0.15 : 0.3), 4); });
  }
  s.Ellipse(25, 12, 4.6, 8, [&](int x, int y, double, double v) { s.Index(x, y, Shade(kGrey, 0.4 - 0.2 * v), 5); });
  for (int k = 0; k < 3; ++k) {
    // Three arms 120 degrees apart turn one full circle per cycle.
    double a = turn + k * 2 * kPi / 3;
    s.Line(25, 12, 25 + 4 * std::cos(a), 12 + 7.5 * std::sin(a), 1.5,
           [&](int x, int y, double) { s.Index(x, y, Shade(kSand, 0.9), 6); });
  }
  return s.Take();
}

GMFrame Flag(int f, int n) {
  TSampleSprite s(24, 28, false);
  double p = Phase(f, n);
  s.Rect(2, 1, 4, 28, [&](int x, int y) { s.Index(x, y, Shade(kGrey, x == 2 ? 0.8 : 0.5)); });
  s.Ellipse(3, 1.5, 1.5, 1.5, [&](int x, int y, double, double) { s.Index(x, y, Shade(kSand, 0.9)); });
  for (int x = 4; x < 23; ++x) {
    // k runs from 0 at the pole to 1 at the last column. The wave amplitude therefore grows from 0
    // to 2.2 rows toward the free end, and the wave travels outward as p rises.
    double k = (x - 4) / 18.0;
    double wave = std::sin(k * 5 - p) * 2.2 * k;
    double light = 0.55 + 0.4 * std::cos(k * 5 - p);
    for (int y = 3; y < 15; ++y) {
      int yy = int(std::lround(y + wave));
      // A diamond of points with city-block distance under 4 from (12, 9). It is measured before
      // the wave shift, so the emblem moves with the cloth.
      bool emblem = std::abs(x - 12) + std::abs(y - 9) < 4;
      s.Index(x, yy, emblem ? Shade(kSand, 0.6 + 0.35 * light) : Side(light));
    }
  }
  return s.Take();
}

GMFrame Helicopter(int f, int n) {
  TSampleSprite s(36, 36, false);
  // A quarter turn per cycle is enough: the two blades lie 90 degrees apart, so after pi / 2 the
  // rotor looks as it did at frame 0.
  double turn = 0.5 * kPi * f / n;
  s.Line(18, 20, 18, 33, 2.4, [&](int x, int y, double) { s.Index(x, y, Side(0.5)); });
  s.Rect(14, 31, 23, 33, [&](int x, int y) { s.Index(x, y, Side(0.7)); });
  s.Ellipse(18, 15, 6, 10, [&](int x, int y, double u, double v) { s.Index(x, y, Side(0.85 - 0.3 * u - 0.1 * v)); });
  s.Ellipse(18, 9, 3.5, 3.5,
            [&](int x, int y, double u, double v) { s.Index(x, y, Shade(kBlue, 0.7 - 0.3 * (u + v))); });
  for (int k = 0; k < 2; ++k) {
    double a = turn + k * kPi / 2;
    s.Line(18 - 17 * std::cos(a), 15 - 17 * std::sin(a), 18 + 17 * std::cos(a), 15 + 17 * std::sin(a), 1.6,
           [&](int x, int y, double) { s.Index(x, y, Shade(kGrey, 0.25)); });
  }
  s.Ellipse(18, 15, 1.5, 1.5, [&](int x, int y, double, double) { s.Index(x, y, Shade(kGrey, 0.7)); });
  return s.Take();
}

GMFrame Radar(int f, int n) {
  TSampleSprite s(24, 26, false);
  double turn = Phase(f, n);
  s.Rect(5, 19, 19, 26, [&](int x, int y) { s.Index(x, y, Side(0.75 - 0.03 * (x - 5))); });
  s.Rect(11, 10, 13, 19, [&](int x, int y) { s.Index(x, y, Shade(kGrey, 0.5)); });
  double c = std::cos(turn);
  // The dish width follows |cos turn| from 1 to 10 pixels. When c > 0 it takes the lighter shading
  // that varies with u squared; otherwise it takes the darker shading.
  s.Ellipse(12, 8, 1 + 9 * std::abs(c), 6, [&](int x, int y, double u, double) {
    s.Index(x, y, c > 0 ? Shade(kGrey, 0.85 - 0.3 * u * u) : Shade(kGrey, 0.35 + 0.1 * u));
  });
  s.Line(12, 8, 12 + 6 * std::sin(turn), 7, 1.2, [&](int x, int y, double) { s.Index(x, y, Side(1)); });
  return s.Take();
}

GMFrame Jeep(int f, int n) {
  TSampleSprite s(18, 24, false);
  for (int wx : {1, 14}) {
    for (int wy : {3, 16}) {
      // Wheel rows swap shade each frame, which scrolls the tread.
      s.Rect(wx, wy, wx + 3, wy + 5, [&](int x, int y) { s.Index(x, y, Shade(kGrey, ((y + f) & 1) ? 0.1 : 0.25)); });
    }
  }
  s.Rect(3, 1, 15, 23, [&](int x, int y) { s.Index(x, y, Side(0.9 - 0.03 * (x - 3) - 0.01 * y)); });
  s.Rect(4, 8, 14, 11, [&](int x, int y) { s.Index(x, y, Shade(kBlue, 0.6)); });
  s.Rect(5, 13, 13, 20, [&](int x, int y) { s.Index(x, y, Side(0.35)); });
  s.Ellipse(9, 16, 2, 2, [&](int x, int y, double, double) { s.Index(x, y, Shade(kSkin, 0.7)); });
  // The body rises one row only on frames where f % 4 is 1.
  int bob = (f % 4 == 1) ? 1 : 0;
  return s.Take(0, -bob);
}

GMFrame Crystal(int f, int n) {
  TSampleSprite s(16, 24, false);
  double turn = Phase(f, n);
  for (int y = 0; y < 24; ++y) {
    // The half-width rises linearly to 7 at row 8 and falls back to 0 at row 24. At row 0 half is
    // 0; the 0.01 floor avoids dividing by zero, makes u large, and so the row is skipped.
    double half = (y < 8 ? y / 8.0 : (24 - y) / 16.0) * 7;
    for (int x = 0; x < 16; ++x) {
      double u = (x + 0.5 - 8) / std::max(half, 0.01);
      if (std::abs(u) > 1) continue;
      // asin maps horizontal position to an angle, and adding turn rotates it. Each pi / 3 of
      // angle flips band between Side shading and blue shading.
      double facet = std::asin(std::clamp(u, -1.0, 1.0)) + turn;
      int band = int(std::floor(facet / (kPi / 3))) & 1;
      double light = 0.5 + 0.45 * std::cos(facet);
      s.Index(x, y, band ? Side(light) : Shade(kBlue, light));
    }
  }
  // lround(1.5 sin) spans -2 to 2, floating the crystal up and down once per cycle.
  int bob = int(std::lround(1.5 * std::sin(turn)));
  return s.Take(0, bob);
}

GMFrame Beacon(int f, int n) {
  TSampleSprite s(14, 30, false);
  s.Line(3, 29, 6, 8, 1.4, [&](int x, int y, double) { s.Index(x, y, Shade(kGrey, 0.5)); });
  s.Line(11, 29, 8, 8, 1.4, [&](int x, int y, double) { s.Index(x, y, Shade(kGrey, 0.5)); });
  for (int k = 0; k < 4; ++k) {
    double y0 = 28 - 5 * k;
    s.Line(3.5 + 0.7 * k, y0, 10.5 - 0.7 * k, y0 - 5, 1,
           [&](int x, int y, double) { s.Index(x, y, Shade(kGrey, 0.35)); });
  }
  // A turning lamp: the lit side sweeps round, flaring once a turn.
  double a = Phase(f, n);
  s.Rect(4, 6, 10, 9, [&](int x, int y) { s.Index(x, y, Side(0.6 + 0.3 * std::cos(a + x))); });
  double flare = std::max(0.0, std::cos(a));
  double r = 2 + 1.8 * flare;
  s.Ellipse(7, 3.5, r, r, [&](int x, int y, double u, double v) {
    // lit is highest on the side facing direction a. flare is nonzero only in the half of the
    // cycle where cos a > 0, during which the lamp radius grows from 2 up to 3.8.
    double lit = 0.5 + 0.5 * (u * std::cos(a) + v * std::sin(a));
    double d = std::sqrt(u * u + v * v);
    s.Index(x, y, lit > 0.55 ? Shade(kFire, (1 - 0.5 * d) * (0.5 + 0.5 * flare)) : Side(0.5 - 0.2 * d));
  });
  return s.Take();
}

GMFrame Drone(int f, int n) {
  TSampleSprite s(22, 22, false);
  double p = Phase(f, n);
  for (int k = 0; k < 4; ++k) {
    // The arms sit at 45, 135, 225 and 315 degrees, each 7 pixels from the centre.
    double a = kPi / 4 + k * kPi / 2;
    double rx = 11 + 7 * std::cos(a);
    double ry = 11 + 7 * std::sin(a);
    s.Line(11, 11, rx, ry, 1.5, [&](int x, int y, double) { s.Index(x, y, Shade(kGrey, 0.4)); });
    // Each blade turns three times per cycle and is offset by k radians, so the four rotors
    // differ.
    double blade = p * 3 + k;
    s.Line(rx - 3.5 * std::cos(blade), ry - 3.5 * std::sin(blade), rx + 3.5 * std::cos(blade),
           ry + 3.5 * std::sin(blade), 1.2, [&](int x, int y, double) { s.Index(x, y, Shade(kGrey, 0.75)); });
  }
  s.Ellipse(11, 11, 4.5, 4.5, [&](int x, int y, double u, double v) { s.Index(x, y, Side(0.8 - 0.3 * (u + v))); });
  // The light shows fire colour on 2 frames out of every 6.
  bool blink = (f % 6) < 2;
  s.Ellipse(11, 11, 1.5, 1.5,
            [&](int x, int y, double, double) { s.Index(x, y, blink ? Shade(kFire, 0.9) : Shade(kBlue, 0.5)); });
  // The drone hovers between -2 and 2 rows, following lround(2 sin p).
  return s.Take(0, int(std::lround(2 * std::sin(p))));
}

GMFrame Windmill(int f, int n) {
  TSampleSprite s(32, 38, false);
  // A quarter turn per cycle, because the four sails lie 90 degrees apart and so match frame 0
  // again.
  double turn = Phase(f, n) / 4;
  for (int y = 12; y < 38; ++y) {
    // The tower half-width starts at 2 on row 12 and widens 0.2 pixel per row. The centre strip
    // below row 30 gets Side shading instead of sand.
    double half = 2 + (y - 12) * 0.2;
    for (int x = 0; x < 32; ++x) {
      double u = (x + 0.5 - 16) / half;
      if (std::abs(u) <= 1) s.Index(x, y, std::abs(u) < 0.25 && y > 30 ? Side(0.5) : Shade(kSand, 0.75 - 0.3 * u));
    }
  }
  s.Rect(12, 20, 20, 23, [&](int x, int y) { s.Index(x, y, Side(0.9)); });
  for (int k = 0; k < 4; ++k) {
    double a = turn + k * kPi / 2;
    s.Box(16 + 8 * std::cos(a), 11 + 8 * std::sin(a), 15, 3.5, a,
          [&](int x, int y, double along, double) { s.Index(x, y, along > 0.3 ? Side(0.8) : Shade(kSand, 0.95)); });
  }
  s.Ellipse(16, 11, 2, 2, [&](int x, int y, double, double) { s.Index(x, y, Shade(kGrey, 0.3)); });
  return s.Take();
}

// --- shadow masks ---------------------------------------------------------------------

GMFrame ShadowBlob(int f, int n) {
  TSampleSprite s(26, 14, false);
  double p = Phase(f, n);
  // The ellipse grows and shrinks once per cycle and is drawn 1.5 pixels beyond rx and ry.
  double rx = 9 + 2.5 * std::sin(p);
  double ry = 4 + 1.2 * std::sin(p);
  s.Ellipse(13, 7, rx + 1.5, ry + 1.5, [&](int x, int y, double u, double v) {
    double d = std::sqrt(u * u + v * v);
    // soft is 1 up to d = 0.65 and falls to 0 at d = 1. A pixel is set where soft beats the Dither
    // value at that position, which stipples the edge.
    double soft = std::clamp((1 - d) / 0.35, 0.0, 1.0);
    if (soft > Dither(x, y)) s.Index(x, y, 1);
  });
  return s.Take(0, 6);
}

GMFrame PlaneShadow(int f, int n) {
  TSampleSprite s(32, 32, false);
  double a = Phase(f, n);
  auto mark = [&](int x, int y, double, double) { s.Index(x, y, 1); };
  // All three boxes share angle a, so the whole shadow rotates one full turn per cycle.
  s.Box(16, 16, 26, 3.5, a, mark);
  s.Box(16 + 2 * std::cos(a), 16 + 2 * std::sin(a), 5, 24, a, mark);
  s.Box(16 - 11 * std::cos(a), 16 - 11 * std::sin(a), 3, 10, a, mark);
  return s.Take(3, 6);
}

GMFrame CloudShadow(int f, int n) {
  TSampleSprite s(40, 24, false);
  // The drift covers 40 pixels, the sprite width, over one cycle.
  double drift = 40.0 * f / n;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Two noise layers are mixed: a coarse one at weight 0.7 and a fine one at 0.3. edge ramps
      // from 0 at the border to 1 within 6 columns or 5 rows, so the cloud thins out before the
      // sprite edge.
      double v = Noise((x + drift) / 7.0, y / 6.0, 11) * 0.7 + Noise((x + drift) / 3.5, y / 3.0, 12) * 0.3;
      double edge = std::min({x / 6.0, (39 - x) / 6.0, y / 5.0, (23 - y) / 5.0, 1.0});
      // A v at or below 0.35 can never set a pixel; above it, the set density scales with the
      // distance from 0.35.
      if ((v - 0.35) * 3 * edge > Dither(x, y)) s.Index(x, y, 1);
    }
  }
  return s.Take();
}

GMFrame RotorShadow(int f, int n) {
  TSampleSprite s(34, 34, false);
  double turn = 0.5 * kPi * f / n;
  s.Ellipse(17, 17, 16, 16, [&](int x, int y, double u, double v) {
    // |cos 2a| peaks four times around the circle. Above 0.93 a pixel is solid blade; between 0.3
    // and 0.93 it is set only where Dither is below 0.18, giving a sparse blur. The quarter turn
    // loops for the same reason as in Helicopter.
    double a = std::atan2(v, u) - turn;
    double blade = std::abs(std::cos(2 * a));
    if (blade > 0.93 || (0.18 > Dither(x, y) && blade > 0.3)) s.Index(x, y, 1);
  });
  s.Ellipse(17, 17, 4, 6, [&](int x, int y, double, double) { s.Index(x, y, 1); });
  return s.Take(4, 8);
}

// --- colour and effect models ---------------------------------------------------------

GMFrame Explosion(int f, int n) {
  TSampleSprite s(40, 40, true);
  // t runs from 0 on the first frame to 1 on the last, since n - 1 is the last index.
  double t = f / double(n - 1);
  // The sqrt makes the radius grow fast early on: 4 at t = 0, 12 at t = 0.25, and 20 at t = 1.
  double r = 4 + 16 * std::sqrt(t);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      double dx = x + 0.5 - 20;
      double dy = y + 0.5 - 20;
      double d = std::sqrt(dx * dx + dy * dy) / r;
      double turb = Noise(x / 4.0 + f * 0.3, y / 4.0, 3) - 0.5;
      d += 0.35 * turb;
      if (d > 1) continue;
      double heat = std::clamp((1 - d) * (1.3 - t), 0.0, 1.0);
      TRgbF fire = Gradient(kFireStops, heat);
      // Heat of 0.4 or more gives pure fire colour; lower heat blends toward the grey (60, 55,
      // 50).
      TRgbF colour = Mix({60, 55, 50}, fire, std::clamp(heat * 2.5, 0.0, 1.0));
      // Alpha is scaled by 1 - t * t, which reaches 0 on the last frame.
      double alpha = std::clamp((1 - d) * 3, 0.0, 1.0) * (1 - t * t);
      s.Colour(x, y, colour, alpha);
    }
  }
  return s.Take();
}

GMFrame Smoke(int f, int n) {
  TSampleSprite s(24, 36, true);
  for (int k = 0; k < 4; ++k) {
    // The four puffs are a quarter cycle apart. fmod wraps each life from 1 back to 0, so a new
    // puff starts as an old one ends.
    double life = std::fmod(k / 4.0 + f / double(n), 1.0);
    // Over its life a puff rises from row 32 to row 4, grows from radius 3 to 9, lightens, and
    // fades out.
    double cy = 32 - 28 * life;
    double cx = 12 + 3 * std::sin(life * 6 + k);
    double r = 3 + 6 * life;
    s.Ellipse(cx, cy, r, r, [&](int x, int y, double u, double v) {
      double d = std::sqrt(u * u + v * v);
      double grey = 90 + 90 * life + 30 * Noise(x / 3.0, y / 3.0 + life * 4, k);
      s.Colour(x, y, {grey, grey, grey * 1.05}, (1 - d) * 1.6 * (1 - life));
    });
  }
  return s.Take(0, -4);
}

GMFrame Plasma(int f, int n) {
  TSampleSprite s(22, 22, true);
  double p = Phase(f, n);
  double r = 7 + 2.5 * std::sin(p);
  s.Ellipse(11, 11, r + 2, r + 2, [&](int x, int y, double u, double v) {
    double d = std::sqrt(u * u + v * v);
    // The swirl has three arms that turn twice per cycle and twist outward with d; it nudges the
    // gradient position by up to 0.2.
    double swirl = 0.5 + 0.5 * std::sin(std::atan2(v, u) * 3 + p * 2 + d * 4);
    TRgbF colour = Gradient({{255, 255, 255}, {120, 220, 255}, {150, 60, 255}}, d + 0.2 * swirl);
    s.Colour(x, y, colour, std::clamp((1 - d) * 2.2, 0.0, 1.0));
  });
  return s.Take();
}

GMFrame Sparkle(int f, int n) {
  TSampleSprite s(24, 24, true);
  double turn = Phase(f, n) / 4;
  // The pulse swings between 0.5 and 1 twice per cycle while the rays turn a quarter turn. With
  // four rays, that brings them back to their frame-0 position.
  double pulse = 0.75 + 0.25 * std::sin(Phase(f, n) * 2);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      double dx = x + 0.5 - 12;
      double dy = y + 0.5 - 12;
      double d = std::sqrt(dx * dx + dy * dy) / 11;
      double a = std::atan2(dy, dx) - turn;
      // Raising |cos 2a| to the 12th power narrows it into four thin rays. The core term is 1 at
      // the centre and reaches 0 at a quarter of the 11-pixel radius.
      double ray = std::pow(std::abs(std::cos(2 * a)), 12);
      double v = std::max(ray * (1 - d), std::clamp(1 - d * 4, 0.0, 1.0)) * pulse;
      if (v <= 0) continue;
      s.Colour(x, y, Gradient({{255, 170, 20}, {255, 240, 150}, {255, 255, 255}}, v), v * 1.3);
    }
  }
  return s.Take();
}

GMFrame Glow(int f, int n) {
  TSampleSprite s(24, 24, true);
  // The radius swings 8 plus or minus 3 over the cycle, and intensity falls from 1 at the centre
  // to 0 at the rim.
  double r = 8 + 3 * std::sin(Phase(f, n));
  s.Ellipse(12, 12, r, r,
            [&](int x, int y, double u, double v) { s.Intensity(x, y, std::pow(1 - std::sqrt(u * u + v * v), 1.2)); });
  return s.Take();
}

GMFrame Shockwave(int f, int n) {
  TSampleSprite s(40, 40, true);
  double t = f / double(n - 1);
  double r = 3 + 16 * t;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      double d = std::hypot(x + 0.5 - 20, y + 0.5 - 20);
      // A Gaussian ring about 1.8 pixels wide sits at radius r, which grows from 3 to 19. Its
      // strength falls to 0.2 by the last frame.
      double ring = std::exp(-std::pow((d - r) / 1.8, 2));
      s.Intensity(x, y, ring * (1 - 0.8 * t));
    }
  }
  return s.Take();
}

GMFrame Fire(int f, int n) {
  TSampleSprite s(16, 30, true);
  for (int y = 0; y < 30; ++y) {
    double height = (30 - y) / 30.0;
    double half = 6.5 * (1 - height * 0.85);
    for (int x = 0; x < 16; ++x) {
      // The noise scrolls 60 rows over the cycle (f * 30 / n * 2), and flick is centred on 0.
      double flick = Noise(x / 3.0, (y + f * 30.0 / n * 2) / 3.0, 5) - 0.5;
      // The flame half-width narrows from 6.5 at the base to about 1 at the top, and the sway
      // grows with height.
      double u = std::abs(x + 0.5 - 8 + 2.5 * flick * height) / half;
      s.Intensity(x, y, (1 - u) * (1.15 - height * 0.9) + 0.6 * flick * height);
    }
  }
  return s.Take(0, -8);
}

GMFrame Beam(int f, int n) {
  TSampleSprite s(10, 40, true);
  for (int y = 0; y < 40; ++y) {
    // Pulses are 10 rows apart. The 40-row shift over the cycle is four whole periods, so the last
    // frame leads back into the first.
    double pulse = 0.65 + 0.35 * std::sin((y + 40.0 * f / n) * 2 * kPi / 10);
    for (int x = 0; x < 10; ++x) {
      // The width profile is exp(-d * d), with d measured in units of 2.2 pixels from the column
      // centre.
      double d = (x + 0.5 - 5) / 2.2;
      s.Intensity(x, y, std::exp(-d * d) * pulse);
    }
  }
  return s.Take(0, -6);
}

TSampleModel Make(std::string name, char encoding, int frames, const Painter& paint, TPalette palette) {
  return {std::move(name), encoding, Animate(frames, paint), palette};
}

}  // namespace

std::vector<TSampleModel> SampleModels() {
  const TRgbF red{200, 30, 30}, blue{40, 80, 220}, green{40, 170, 60}, yellow{230, 200, 40}, purple{150, 50, 200},
      cyan{30, 190, 200}, orange{240, 120, 20}, white{230, 230, 230};
  std::vector<TSampleModel> models;
  // The letter goes to EncodeGM as the encoding. Z, X and Q painters set coloured indices, and S
  // painters set only index 1. A painters use Colour with alpha, and E painters use Intensity with
  // glow palettes.
  models.push_back(Make("z_infantry.gmz", 'Z', 16, Infantry, UnitPalette(red)));
  models.push_back(Make("z_tank.gmz", 'Z', 32, Tank, UnitPalette(blue)));
  models.push_back(Make("z_walker.gmz", 'Z', 16, Walker, UnitPalette(green)));
  models.push_back(Make("z_harvester.gmz", 'Z', 24, Harvester, UnitPalette(yellow)));
  models.push_back(Make("x_flag.gmz", 'X', 16, Flag, UnitPalette(purple)));
  models.push_back(Make("x_helicopter.gmz", 'X', 8, Helicopter, UnitPalette(cyan)));
  models.push_back(Make("x_radar.gmz", 'X', 24, Radar, UnitPalette(orange)));
  models.push_back(Make("x_jeep.gmz", 'X', 8, Jeep, UnitPalette(white)));
  models.push_back(Make("s_blob_shadow.gmz", 'S', 16, ShadowBlob, UnitPalette(red)));
  models.push_back(Make("s_plane_shadow.gmz", 'S', 32, PlaneShadow, UnitPalette(blue)));
  models.push_back(Make("s_cloud_shadow.gmz", 'S', 24, CloudShadow, UnitPalette(green)));
  models.push_back(Make("s_rotor_shadow.gmz", 'S', 8, RotorShadow, UnitPalette(yellow)));
  models.push_back(Make("q_crystal.gmz", 'Q', 16, Crystal, UnitPalette(purple)));
  models.push_back(Make("q_beacon.gmz", 'Q', 16, Beacon, UnitPalette(cyan)));
  models.push_back(Make("q_drone.gmz", 'Q', 24, Drone, UnitPalette(orange)));
  models.push_back(Make("q_windmill.gmz", 'Q', 16, Windmill, UnitPalette(red)));
  models.push_back(Make("a_explosion.gmz", 'A', 24, Explosion, UnitPalette(blue)));
  models.push_back(Make("a_smoke.gmz", 'A', 32, Smoke, UnitPalette(green)));
  models.push_back(Make("a_plasma.gmz", 'A', 16, Plasma, UnitPalette(yellow)));
  models.push_back(Make("a_sparkle.gmz", 'A', 16, Sparkle, UnitPalette(purple)));
  models.push_back(
      Make("e_glow.gmz", 'E', 16, Glow, GlowPalette(cyan, {{0, 30, 60}, {40, 160, 255}, {230, 250, 255}})));
  models.push_back(
      Make("e_shockwave.gmz", 'E', 24, Shockwave, GlowPalette(orange, {{60, 20, 0}, {255, 150, 40}, {255, 250, 220}})));
  models.push_back(Make("e_fire.gmz", 'E', 32, Fire, GlowPalette(red, kFireStops)));
  models.push_back(
      Make("e_beam.gmz", 'E', 16, Beam, GlowPalette(green, {{0, 60, 10}, {80, 255, 120}, {240, 255, 240}})));
  // The scan skips any name containing "fal.gmz".
  models.push_back(Make("unitfal.gmz", 'X', 8, Jeep, UnitPalette(red)));
  return models;
}

bool WriteSampleSet(const fs::path& folder, std::string& error) {
  std::error_code ec;
  // A failure to create the folder is not reported here; it shows up as a write failure below.
  fs::create_directories(folder, ec);
  for (const TSampleModel& m : SampleModels()) {
    std::string bytes = EncodeGM(m.encoding, m.frames);
    std::string palette = EncodePalette16(m.palette);
    fs::path path = folder / m.name;
    std::ofstream gm(path, std::ios::binary);
    // The palette goes beside the model with the extension swapped, so z_tank.gmz gets z_tank.p16.
    std::ofstream p16(fs::path(path).replace_extension(".p16"), std::ios::binary);
    gm.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    p16.write(palette.data(), static_cast<std::streamsize>(palette.size()));
    // Checking after both writes also catches a stream that failed to open. The set stops at the
    // first model that fails, and files written before it stay on disk.
    if (!gm || !p16) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}
