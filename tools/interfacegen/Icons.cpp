/*
 * Draws the icon sprite sheet, the label glyphs, the busy spinner and the desktop icon onto
 * TCanvas images. Each shape is a signed distance in pixels, negative inside, and each colour
 * layer is a Paint call that turns a distance into opacity through Coverage, SmoothStep or Band.
 * Layers composite in call order, so backgrounds come first and ink last. Sprite cells pair one
 * shape from kIcons with one button state from kStates.
 */
#include "Icons.h"

#include <algorithm>
#include <cmath>

#include "Buttons.h"
#include "Shapes.h"
#include "Theme.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Icon outlines as signed distances around the cell centre, in pixels.
double Capsule(TPoint p, TPoint a, TPoint b, double radius) { return SegmentDistance(p, a, b) - radius; }

// Subtracting 0.6 grows the triangle by 0.6 pixels and rounds its corners.
double Play(TPoint p) { return TriangleDistance(p, {-4.5, -7}, {-4.5, 7}, {7, 0}) - 0.6; }
double Pause(TPoint p) {
  return std::min(Capsule(p, {-3.5, -6}, {-3.5, 6}, 1.9), Capsule(p, {3.5, -6}, {3.5, 6}, 1.9));
}
double Minus(TPoint p) { return Capsule(p, {-6.5, 0}, {6.5, 0}, 1.8); }
double Plus(TPoint p) { return std::min(Minus(p), Capsule(p, {0, -6.5}, {0, 6.5}, 1.8)); }
double Close(TPoint p) { return std::min(Capsule(p, {-5, -5}, {5, 5}, 1.8), Capsule(p, {-5, 5}, {5, -5}, 1.8)); }
// Eight flat-topped teeth round a hub with a hole.
double Gear(TPoint p) {
  double r = std::hypot(p.x, p.y);
  // Scaling by 2.5 before clamping flattens the crests and troughs of the eight-lobed cosine; the
  // outer radius then runs from 6.4 between teeth to 8.4 on a tooth.
  double tooth = std::clamp(std::cos(8 * std::atan2(p.y, p.x)) * 2.5, -1.0, 1.0);
  double outer = 6.4 + 1.0 * (tooth + 1);
  // The larger of the two distances keeps only the ring outside the hole of radius 2.8.
  return std::max(r - outer, 2.8 - r);
}

using TIconShape = double (*)(TPoint p);
// Shape order is row order, and must match the file names given to SpriteRow.
constexpr TIconShape kIcons[kSpriteRows] = {Play, Pause, Plus, Minus, Gear, Close};

struct TSpriteState {
  const TButtonLook* look;
  TColour ink;
  double drop;  // the icon moves down while pressed
  double glow;  // accent halo round the icon
  double shadow;
};

// One entry per column, in the order normal, hover, down, disabled.
const TSpriteState kStates[kSpriteColumns] = {
    {&kButtonNormal, theme::kInk, 0, 0, 0.45},
    {&kButtonHover, theme::kWhite, 0, 0.45, 0.35},
    {&kButtonDown, Rgb(180, 192, 210), 1, 0, 0.2},
    {&kButtonDisabled, Rgb(120, 124, 132, 0.55), 0, 0, 0},
};

// The row only places the cell; iconIndex picks the shape, so SpriteRow can draw any icon in row
// 0.
void PaintSprite(TCanvas& canvas, int column, int row, int iconIndex) {
  const TSpriteState& state = kStates[column];
  int left = column * kSpriteCell;
  int top = row * kSpriteCell;
  TIconShape icon = kIcons[iconIndex];
  double cx = left + kSpriteCell / 2.0;
  // The icon sits one pixel above the cell centre, and the pressed state drops it one pixel back
  // down.
  double cy = top + kSpriteCell / 2.0 - 1 + state.drop;
  auto at = [&](double x, double y) { return icon({x - cx, y - cy}); };
  TBlock cell = {left, top, kSpriteCell, kSpriteCell};
  // Each layer is limited to this cell, so a glow cannot spill into its neighbours.
  auto paint = [&](const TCanvas::TShade& shade) { canvas.Paint(shade, cell); };
  PaintButton(canvas, cell, 2, 6, *state.look);
  paint([&](double x, double y) {
    // Sampling at y - 1 moves the shadow one pixel below the icon.
    return WithAlpha(theme::kShadow, state.shadow * (1 - SmoothStep(-0.5, 1.5, at(x, y - 1))));
  });
  paint([&](double x, double y) {
    return WithAlpha(theme::kAccent, state.glow * (1 - SmoothStep(-1.0, 3.0, at(x, y))));
  });
  // The lower colour is halfway to a pale blue and keeps the state's ink alpha, so a disabled icon
  // stays faint.
  TColour inkBelow = Mix(state.ink, WithAlpha(Rgb(190, 202, 222), state.ink.a), 0.5);
  paint([&](double x, double y) {
    // The gradient spans 14 pixels, from cy - 7 to cy + 7.
    TColour ink = Mix(state.ink, inkBelow, std::clamp((y - cy + 7) / 14, 0.0, 1.0));
    return WithAlpha(ink, ink.a * Coverage(at(x, y)));
  });
}

// A glyph's coloured body at signed distance `d`: a vertical gradient with a darker rim.
TColour GlyphBody(double d, double y, const TColour& top, const TColour& bottom, const TColour& rim) {
  TColour c = Mix(top, bottom, y / kGlyphSize);
  // Only the outer pixel inside the edge is tinted: the rim weight is 0 at d = -1 and rises to 1
  // at the edge.
  if (-d < 1.0) c = Mix(c, rim, std::clamp(1.0 + d, 0.0, 1.0));
  return WithAlpha(c, c.a * Coverage(d));
}

// Eight dots round a circle; each frame moves the bright head one dot on, the tail fading.
void PaintSpinnerFrame(TCanvas& canvas, int frame) {
  // Frames fill rows left to right; frame 5 with 4 columns sits at (32, 32).
  int left = frame % kSpinnerColumns * kSpinnerFrame;
  int top = frame / kSpinnerColumns * kSpinnerFrame;
  double cx = left + kSpinnerFrame / 2.0;
  double cy = top + kSpinnerFrame / 2.0;
  for (int i = 0; i < kSpinnerFrames; ++i) {
    // Age counts how far a dot trails the head. In frame 0, dot 1 has age 7, so fade is 1/8.
    int age = (frame - i + kSpinnerFrames) % kSpinnerFrames;
    double fade = 1.0 - double(age) / kSpinnerFrames;
    // Subtracting a quarter turn puts dot 0 at the top, since y grows downward.
    double angle = 2 * kPi * i / kSpinnerFrames - kPi / 2;
    TPoint dot = {cx + 10 * std::cos(angle), cy + 10 * std::sin(angle)};
    // Dot radius runs from 1.6 for the oldest trail dot up to 3.0 for the head.
    double radius = 1.6 + 1.4 * fade;
    TColour c = Mix(theme::kAccent, Rgb(220, 238, 255), fade * fade);
    canvas.Paint(
        [&](double x, double y) {
          return WithAlpha(c, (0.15 + 0.85 * fade * fade) * Coverage(CircleDistance({x, y}, dot, radius)));
        },
        {left, top, kSpinnerFrame, kSpinnerFrame});
  }
}

}  // namespace

TImage SpriteSheet() {
  TCanvas canvas(kSpriteColumns * kSpriteCell, kSpriteRows * kSpriteCell);
  for (int row = 0; row < kSpriteRows; ++row)
    for (int column = 0; column < kSpriteColumns; ++column) PaintSprite(canvas, column, row, row);
  return canvas.ToImage(theme::kOutline);
}

TImage SpriteRow(int icon) {
  TCanvas canvas(kSpriteColumns * kSpriteCell, kSpriteCell);
  for (int column = 0; column < kSpriteColumns; ++column) PaintSprite(canvas, column, 0, icon);
  return canvas.ToImage(theme::kOutline);
}

TImage InfoGlyph() {
  TCanvas canvas(kGlyphSize, kGlyphSize);
  TPoint centre = {8, 8};
  canvas.Paint([&](double x, double y) {
    return GlyphBody(CircleDistance({x, y}, centre, 7.2), y, Rgb(100, 180, 255), Rgb(40, 110, 210), Rgb(16, 50, 110));
  });
  canvas.Paint([](double x, double y) {
    double d = std::min(CircleDistance({x, y}, {8, 4.6}, 1.3), Capsule({x, y}, {8, 7.4}, {8, 11.6}, 1.15));
    return WithAlpha(theme::kWhite, Coverage(d));
  });
  return canvas.ToImage(Rgb(16, 50, 110));
}

TImage WarningGlyph() {
  TCanvas canvas(kGlyphSize, kGlyphSize);
  canvas.Paint([](double x, double y) {
    double d = TriangleDistance({x, y}, {8, 2.2}, {14.6, 13.8}, {1.4, 13.8}) - 0.8;
    return GlyphBody(d, y, Rgb(255, 214, 96), Rgb(232, 150, 36), Rgb(120, 70, 10));
  });
  canvas.Paint([](double x, double y) {
    double d = std::min(Capsule({x, y}, {8, 6.2}, {8, 9.6}, 1.0), CircleDistance({x, y}, {8, 11.9}, 1.05));
    return WithAlpha(Rgb(48, 30, 6), Coverage(d));
  });
  return canvas.ToImage(Rgb(120, 70, 10));
}

TImage Spinner() {
  // Ceiling division: 8 frames in rows of 4 give 2 rows, a 128 x 64 canvas.
  int rows = (kSpinnerFrames + kSpinnerColumns - 1) / kSpinnerColumns;
  TCanvas canvas(kSpinnerColumns * kSpinnerFrame, rows * kSpinnerFrame);
  for (int frame = 0; frame < kSpinnerFrames; ++frame) PaintSpinnerFrame(canvas, frame);
  return canvas.ToImage(theme::kAccent);
}

TImage AppIcon() {
  TCanvas canvas(kAppIconSize, kAppIconSize);
  PaintButton(canvas, {0, 0, kAppIconSize, kAppIconSize}, 2, 10, kButtonNormal);
  const TColour sides[] = {Rgb(225, 64, 52), Rgb(84, 164, 255), Rgb(72, 186, 96), Rgb(236, 192, 64)};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      TPoint centre = {16.0 + 16 * column, 18.0 + 14 * row};
      // The index (row + 2 * column) % 4 varies the four side colours across the grid.
      TColour side = sides[(row + 2 * column) % 4];
      canvas.Paint([&](double x, double y) {
        // Pixels above the centre blend toward white, up to 0.4 at 12 pixels or more. Pixels below
        // clamp to 0 and keep the side colour.
        TColour lit = Mix(side, theme::kWhite, std::clamp((centre.y - y) / 12, 0.0, 0.4));
        return WithAlpha(lit, Coverage(CircleDistance({x, y}, centre, 5.5)));
      });
    }
  }
  return canvas.ToImage(theme::kOutline);
}
