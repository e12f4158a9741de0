/*
 * Turns a font file into per-character glyph images, either plain coverage or a distance field,
 * for a chosen set of character ranges. BuildFont reads the font once and opens a probe rasteriser
 * to pick which codes to build and to measure cells. It refuses sizes whose widest cell cannot fit
 * maxCell, then sizes font.glyphs and passes it to RenderGlyphs. RenderGlyphs runs several
 * threads, each with its own rasteriser over the shared font bytes; they claim glyph indices from
 * an atomic counter and write only into their own slots. ParseRanges turns command-line text into
 * the inclusive ranges the build walks.
 */
#include "FontBuilder.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <sstream>
#include <thread>

#include "DistanceField.h"
#include "GlyphRasteriser.h"
#include "platform/DataFiles.h"

// Each pair is an inclusive first and last code; U+FFFD, the replacement character, stands alone
// as a one-code range.
TCharRanges DefaultRanges() {
  return {{0x20, 0xFF},     {0x100, 0x17F},   {0x370, 0x3FF},  {0x400, 0x4FF},
          {0x2000, 0x206F}, {0x20A0, 0x20CF}, {0xFFFD, 0xFFFD}};
}

bool ParseRanges(const std::string& text, TCharRanges& ranges) {
  // std::stoul with base 0 accepts decimal, 0x hex or leading-0 octal. The whole string must be
  // consumed, so "0x20z" fails, and an empty string throws and also fails.
  auto number = [](const std::string& s, char32_t& out) {
    try {
      size_t used = 0;
      unsigned long value = std::stoul(s, &used, 0);
      // Values above 0xFFFF are refused, which keeps the char32_t loop counter in CodesToBuild
      // from wrapping for ranges parsed here.
      if (used != s.size() || value > 0xFFFF) return false;
      out = char32_t(value);
      return true;
    } catch (...) {
      return false;
    }
  };
  // Cleared first; on failure, ranges may still hold the items parsed before the bad one.
  ranges.clear();
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    // Example: "0x20-0x7E,0xA0" yields {0x20, 0x7E} and then {0xA0, 0xA0}. An item without a dash
    // becomes a one-code range, and "0x20-" fails on its empty end.
    size_t dash = item.find('-');
    char32_t first = 0, last = 0;
    if (!number(item.substr(0, dash), first)) return false;
    last = first;
    if (dash != std::string::npos && !number(item.substr(dash + 1), last)) return false;
    if (last < first) return false;
    ranges.emplace_back(first, last);
  }
  // Text with no items, such as "", gives false.
  return !ranges.empty();
}

bool TBuiltGlyph::Empty() const {
  // True when every byte is zero, including when the image has no bytes at all.
  return std::all_of(image.begin(), image.end(), [](uint8_t v) { return v == 0; });
}

namespace {

TBuiltGlyph MakeGlyph(TGlyphRasteriser& rasteriser, char32_t code, const TBuildOptions& options) {
  TBuiltGlyph glyph;
  glyph.code = code;
  glyph.advance = rasteriser.Advance(code);
  // Coverage glyphs are rendered at their final size with a factor of 1.
  if (!options.distanceField) {
    glyph.image = rasteriser.Render(code, options.margin, 1, true).pixels;
    return glyph;
  }
  // An oversample below 1 counts as 1. The signed distance is measured on the larger render.
  // EncodeDistance gets the factor and a spread equal to the margin but at least 1, so a zero
  // margin still gives a nonzero spread.
  const int factor = std::max(1, options.oversample);
  TGrayImage large = rasteriser.Render(code, options.margin, factor, false);
  glyph.image = EncodeDistance(SignedDistance(large.pixels, large.width, large.height), large.width, large.height,
                               factor, float(std::max(1, options.margin)));
  return glyph;
}

}  // namespace

std::string CellFitError(int cellWidth, int cellHeight, int page) {
  // An empty string means the cell fits, and both sides must be at most page. Example: a 70 x 40
  // cell on a 64 page is refused for its width.
  if (cellWidth <= page && cellHeight <= page) return {};
  return "a " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) + " glyph cell does not fit a " +
         std::to_string(page) + " x " + std::to_string(page) + " page";
}

namespace {

// The requested codes the font has, and the space, in order, each once.
std::vector<char32_t> CodesToBuild(const TGlyphRasteriser& probe, const TBuildOptions& options) {
  std::vector<char32_t> codes;
  for (auto [first, last] : options.ranges)
    for (char32_t c = first; c <= last; ++c)
      if (c == 32 || probe.HasGlyph(c)) codes.push_back(c);
  if (std::find(codes.begin(), codes.end(), U' ') == codes.end()) codes.push_back(U' ');
  std::sort(codes.begin(), codes.end());
  // Sort then unique drops codes repeated by overlapping ranges: 0x41-0x42 with 0x42-0x43 gives
  // 0x20, 0x41, 0x42, 0x43.
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

// Each thread opens the font itself and takes the next glyph until none is left.
std::string RenderGlyphs(const std::string& bytes, const std::string& fontPath, const TBuildOptions& options,
                         const std::vector<char32_t>& codes, TBuiltFont& font) {
  // next hands out glyph indices; done counts finished glyphs for the progress callback.
  std::atomic<size_t> next{0};
  std::atomic<int> done{0};
  std::mutex progressLock;
  std::string workerError;
  auto work = [&] {
    TGlyphRasteriser rasteriser;
    if (std::string error = rasteriser.Open(bytes, fontPath, options.pixelSize); !error.empty()) {
      // A thread whose font fails to open records the error and leaves. The others keep claiming
      // indices, so its share is still rendered, but the error is returned anyway.
      std::lock_guard lock(progressLock);
      workerError = error;
      return;
    }
    // next++ is atomic, so each index goes to exactly one thread and each thread writes only its
    // own slot. font.glyphs must therefore already hold codes.size() entries.
    for (size_t i = next++; i < codes.size(); i = next++) {
      font.glyphs[i] = MakeGlyph(rasteriser, codes[i], options);
      const int finished = ++done;
      if (options.progress) {
        // The lock serialises the progress calls, but finished counts can reach the callback out
        // of order, since done is bumped outside the lock.
        std::lock_guard lock(progressLock);
        options.progress(finished, int(codes.size()));
      }
    }
  };
  // hardware_concurrency may report 0, hence the floor of 1. The calling thread is one of the
  // workers, so only threads - 1 new threads are started.
  int threads = options.threads > 0 ? options.threads : int(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (auto& worker : workers) worker.join();
  return workerError;
}

}  // namespace

std::string BuildFont(const std::string& fontPath, const TBuildOptions& options, TBuiltFont& font) {
  std::string bytes;
  std::string reason;
  if (ReadRegularFile(fontPath, bytes, kMaxDataFile, reason) != TFileRead::Read)
    return "cannot read font \"" + fontPath + "\": " + reason;
  // The probe is used only to choose codes and measure cells; each rendering thread opens its own
  // rasteriser.
  TGlyphRasteriser probe;
  if (std::string error = probe.Open(bytes, fontPath, options.pixelSize); !error.empty()) return error;
  const std::vector<char32_t> codes = CodesToBuild(probe, options);
  // Rendering takes seconds and gigabytes at sizes whose cells could never be packed.
  if (options.maxCell > 0) {
    int widest = 0;
    // Example: with a margin of 8, a glyph advancing 50 pixels needs a 66-wide cell, which is
    // refused when maxCell is 64.
    for (char32_t c : codes) widest = std::max(widest, probe.Advance(c) + 2 * options.margin);
    const int height = probe.LineHeight() + 2 * options.margin;
    if (std::string error = CellFitError(widest, height, options.maxCell); !error.empty()) return error;
  }
  // font is reset only after every check has passed, so an early error leaves the caller's font
  // unchanged.
  font = TBuiltFont{};
  font.pixelSize = options.pixelSize;
  font.lineHeight = probe.LineHeight();
  font.margin = options.margin;
  font.distanceField = options.distanceField;
  font.glyphs.resize(codes.size());
  return RenderGlyphs(bytes, fontPath, options, codes, font);
}
