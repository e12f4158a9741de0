// Golden pictures: the headless runner draws the gallery interface with --still, so
// that every run draws the same frames, and each picture is compared with the one kept
// in tests/golden. A few pictures cover a whole area each: the interface over the
// models, buttons, lists and text after scripted input, the inspector, the error window.
//
// After a deliberate change, rewrite them with scripts/update-golden.sh (it runs this
// test with ZQ_UPDATE_GOLDEN=1). A failing case writes what it drew and a difference
// image (differing pixels red over a dimmed copy of the expected picture) into
// golden/ in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "QGUI/resources/ImageDecode.h"
#include "RunHeadless.h"
#include "ScratchFolder.h"
#include "app/PngWriter.h"

namespace fs = std::filesystem;

namespace {

// A channel more than this many levels apart makes a pixel differ: llvmpipe draws text
// edges a few levels apart on different processors.
constexpr int kLevels = 24;
// A picture matches while no more pixels than this differ; a one-pixel-wide line
// across an element is longer.
constexpr int64_t kPixels = 16;

// RGBA, bottom row first, as the runner reads them back.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

bool Load(const fs::path& path, Picture& picture) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  TQGUI_Image image;
  std::string error;
  if (bytes.empty() || !DecodePNG(bytes.data(), bytes.size(), image, error)) return false;
  picture = {image.width, image.height, std::move(image.pixels)};
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) std::swap(picture.rgba[i], picture.rgba[i + 2]);
  return true;
}

bool Differs(const Picture& a, const Picture& b, size_t pixel) {
  for (size_t c = 0; c < 3; ++c)
    if (std::abs(int(a.rgba[pixel * 4 + c]) - int(b.rgba[pixel * 4 + c])) > kLevels) return true;
  return false;
}

// Pixels that differ; every pixel when the sizes do.
int64_t Difference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return int64_t(std::max(a.rgba.size(), b.rgba.size()) / 4);
  int64_t count = 0;
  for (size_t p = 0; p < a.rgba.size() / 4; ++p) count += Differs(a, b, p);
  return count;
}

Picture DifferenceImage(const Picture& expected, const Picture& actual) {
  Picture diff = expected;
  for (size_t p = 0; p < diff.rgba.size() / 4; ++p) {
    bool differs =
        actual.width == expected.width && actual.height == expected.height ? Differs(expected, actual, p) : true;
    for (size_t c = 0; c < 3; ++c) diff.rgba[p * 4 + c] = differs ? (c == 0 ? 255 : 0) : diff.rgba[p * 4 + c] / 4;
    diff.rgba[p * 4 + 3] = 255;
  }
  return diff;
}

const fs::path kGolden = fs::path(ZQ_TEST_SOURCE_DIR) / "golden";
const fs::path kOutput = fs::path(ZQ_TEST_BUILD_DIR) / "golden";

// Draws the case's picture with the runner and compares it with the kept one, or keeps it.
void ExpectPicture(const std::string& name, const std::string& arguments) {
  fs::create_directories(kOutput);
  const fs::path actualPath = kOutput / (name + ".png");
  HeadlessResult run = RunHeadless("--still --frames 40 --screenshot " + actualPath.string() + " " + arguments);
  ASSERT_EQ(run.status, 0) << run.output;
  if (std::getenv("ZQ_UPDATE_GOLDEN")) {
    fs::copy_file(actualPath, kGolden / (name + ".png"), fs::copy_options::overwrite_existing);
    return;
  }
  Picture expected, actual;
  ASSERT_TRUE(Load(kGolden / (name + ".png"), expected)) << "no golden picture " << name << ".png";
  ASSERT_TRUE(Load(actualPath, actual));
  int64_t differing = Difference(expected, actual);
  if (differing <= kPixels) return;
  const fs::path diffPath = kOutput / (name + ".diff.png");
  Picture diff = DifferenceImage(expected, actual);
  std::string error;
  WritePngBottomUp(diffPath.string(), diff.width, diff.height, diff.rgba, error);
  ADD_FAILURE() << name << ": " << differing << " pixels differ by more than " << kLevels << " levels; drawn "
                << actualPath << ", difference " << diffPath;
}

std::string DataArgument(const fs::path& folder) { return "--data " + folder.string(); }

}  // namespace

TEST(GoldenPictureTest, TheWholeInterfaceOverTheModels) {
  ExpectPicture("gallery", DataArgument(ZQ_TEST_BIN_DIR) + " --models 1600");
}

// Typed text with refused digits, a disabled button drawn grey, a picked list line, a
// scrolled box, a pressed image button and the hint of the control the pointer rests on.
TEST(GoldenPictureTest, ControlsAfterScriptedInput) {
  ScratchFolder folder("golden-input");
  fs::path events = folder.Write("events.txt", R"(
1 move 930 227
1 down 0 930 227
1 up 0 930 227
2 char 72
2 char 105
2 char 52
2 char 50
3 move 883 448
3 down 0 883 448
3 up 0 883 448
4 move 60 340
4 down 0 60 340
4 up 0 60 340
5 wheel -120 100 470
6 move 917 414
6 down 0 917 414
)");
  ExpectPicture("input", DataArgument(ZQ_TEST_BIN_DIR) + " --models 0 --events " + events.string());
}

TEST(GoldenPictureTest, TheInspectorOverAnElementWithItsTree) {
  ScratchFolder folder("golden-inspector");
  fs::path events = folder.Write("events.txt", "1 keydown 123\n1 keyup 123\n2 move 211 589\n3 keydown 122\n");
  ExpectPicture("inspector", DataArgument(ZQ_TEST_BIN_DIR) + " --models 0 --events " + events.string());
}

TEST(GoldenPictureTest, TheErrorWindowOverAGalleryWithABrokenPanel) {
  ScratchFolder folder("golden-error");
  const fs::path bin(ZQ_TEST_BIN_DIR);
  for (const char* shared : {"shaders", "fonts", "interface"}) folder.Link(shared, bin / shared);
  fs::copy(bin / "lua", folder.Path() / "lua", fs::copy_options::recursive);
  folder.Write("lua/gallery/lists.lua", "function gallery.builders.lists() error('the lists panel broke', 0) end\n");
  ExpectPicture("error", DataArgument(folder.Path()) + " --models 0");
}

// The tolerance passes the small differences of another processor everywhere and fails
// a one-pixel-wide line, shown on a kept picture.
TEST(GoldenPictureTest, TheToleranceTakesSmallShiftsAndCatchesAOnePixelLine) {
  Picture kept;
  ASSERT_TRUE(Load(kGolden / "input.png", kept));
  Picture shifted = kept;
  for (size_t i = 0; i < shifted.rgba.size(); ++i)
    shifted.rgba[i] = uint8_t(std::clamp(int(shifted.rgba[i]) + int(i % 17) - 8, 0, 255));
  EXPECT_EQ(Difference(kept, shifted), 0);

  Picture lined = kept;
  for (int y = 200; y < 260; ++y) {
    uint8_t* pixel = &lined.rgba[(size_t(y) * size_t(lined.width) + 500) * 4];
    for (int c = 0; c < 3; ++c) pixel[c] = uint8_t(255 - pixel[c]);
  }
  EXPECT_GT(Difference(kept, lined), kPixels);
  Picture diff = DifferenceImage(kept, lined);
  int64_t red = 0;
  for (size_t p = 0; p < diff.rgba.size() / 4; ++p) red += diff.rgba[p * 4] == 255 && diff.rgba[p * 4 + 1] == 0;
  EXPECT_GE(red, 40);
}
