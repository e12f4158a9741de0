#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "SamplePaint.h"
#include "model/GMFile.h"

// One frame being drawn: palette indices (with an auxiliary byte) or colours with opacity.
class TSampleSprite {
 public:
  TSampleSprite(int w, int h, bool colour) : w_(w), h_(h) {
    frame_.width = static_cast<uint16_t>(w);
    frame_.height = static_cast<uint16_t>(h);
    frame_.main.assign(size_t(w) * h * (colour ? 3 : 1), 0);
    frame_.aux.assign(colour ? 0 : size_t(w) * h, 0);
    frame_.alpha.assign(colour ? size_t(w) * h : 0, 0);
  }
  int W() const { return w_; }
  int H() const { return h_; }

  void Index(int x, int y, uint8_t index, uint8_t aux = 0) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    frame_.main[size_t(y) * w_ + x] = index;
    frame_.aux[size_t(y) * w_ + x] = index ? aux : 0;
  }
  void Colour(int x, int y, TRgbF rgb, double alpha) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    size_t p = size_t(y) * w_ + x;
    auto a = static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    if (a < 14) return;
    frame_.main[3 * p] = static_cast<uint8_t>(std::clamp(rgb[2], 0.0, 255.0));
    frame_.main[3 * p + 1] = static_cast<uint8_t>(std::clamp(rgb[1], 0.0, 255.0));
    frame_.main[3 * p + 2] = static_cast<uint8_t>(std::clamp(rgb[0], 0.0, 255.0));
    frame_.alpha[p] = static_cast<uint8_t>(a);
  }
  // "E" frames: one intensity byte in the blue channel.
  void Intensity(int x, int y, double v) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    auto b = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    if (b < 26) return;
    size_t p = size_t(y) * w_ + x;
    frame_.main[3 * p] = static_cast<uint8_t>(b);
    frame_.alpha[p] = 255;
  }
  // Calls `paint(x, y, u, v)` for every pixel whose centre lies in the ellipse, with (u, v)
  // the centre's position in ellipse units (-1..1).
  void Ellipse(double cx, double cy, double rx, double ry, const std::function<void(int, int, double, double)>& paint) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        double u = (x + 0.5 - cx) / rx;
        double v = (y + 0.5 - cy) / ry;
        if (u * u + v * v <= 1.0) paint(x, y, u, v);
      }
    }
  }
  // A thick segment; `paint(x, y, t)` with t the position along it (0..1).
  void Line(double x0, double y0, double x1, double y1, double width,
            const std::function<void(int, int, double)>& paint) {
    double dx = x1 - x0;
    double dy = y1 - y0;
    double len2 = std::max(dx * dx + dy * dy, 1e-9);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        double px = x + 0.5 - x0;
        double py = y + 0.5 - y0;
        double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
        double ex = px - t * dx;
        double ey = py - t * dy;
        if (ex * ex + ey * ey <= width * width / 4) paint(x, y, t);
      }
    }
  }
  void Rect(int x0, int y0, int x1, int y1, const std::function<void(int, int)>& paint) {
    for (int y = std::max(y0, 0); y < std::min(y1, h_); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w_); ++x) paint(x, y);
  }
  // A rectangle of size (length x width) centred at (cx, cy), turned by `angle`;
  // `paint(x, y, along, across)` with both in -0.5..0.5.
  void Box(double cx, double cy, double length, double width, double angle,
           const std::function<void(int, int, double, double)>& paint) {
    double c = std::cos(angle);
    double s = std::sin(angle);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        double px = x + 0.5 - cx;
        double py = y + 0.5 - cy;
        double a = (px * c + py * s) / length;
        double b = (-px * s + py * c) / width;
        if (std::abs(a) <= 0.5 && std::abs(b) <= 0.5) paint(x, y, a, b);
      }
    }
  }
  // Centres the frame on the canvas, moved by (dx, dy).
  GMFrame Take(int dx = 0, int dy = 0) {
    frame_.offsetX = static_cast<int16_t>(-w_ / 2 + dx);
    frame_.offsetY = static_cast<int16_t>(-h_ / 2 + dy);
    return std::move(frame_);
  }

 private:
  int w_;
  int h_;
  GMFrame frame_;
};
