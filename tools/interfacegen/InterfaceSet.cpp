/*
 * Lists every interface image with its file name and an optional ".anim" text that gives frame
 * size, frame count and order. WriteInterfaceSet makes the folder, then for each image writes the
 * PNG followed by its side file, when the text is not empty. It stops at the first failure and
 * leaves a message in `error`, so files written before the failure stay in the folder.
 */
#include "InterfaceSet.h"

#include <fmt/format.h>

#include <fstream>

#include "Buttons.h"
#include "Controls.h"
#include "Digits.h"
#include "Frames.h"
#include "Icons.h"

namespace fs = std::filesystem;

namespace {

// A still frame grid: the frame size for the elements that pick state frames or sprite
// cells, one frame and the top row first, so that an element that plays it as an
// animation shows the first frame.
std::string FrameGrid(int width, int height) {
  // Each key is a "name=value" line ending in "\n"; bottomleftorder=0 counts frames from the top
  // row.
  return fmt::format("width={}\nheight={}\nframes=1\nbottomleftorder=0\n", width, height);
}

// The same layout as FrameGrid, with a real frame count and playback rate.
std::string Animation(int width, int height, int frames, int fps) {
  return fmt::format("width={}\nheight={}\nframes={}\nfps={}\nbottomleftorder=0\n", width, height, frames, fps);
}

bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
  // Binary mode writes "\n" unchanged on every platform. A failed open sets the stream's fail
  // state, so the flush check below also catches it.
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (out.flush()) return true;
  error = "cannot write " + path.string();
  return false;
}

}  // namespace

std::vector<TInterfaceImage> InterfaceImages() {
  std::string buttonFrames = FrameGrid(kButtonFrameWidth, kButtonFrameHeight);
  // An empty third field means the image gets no ".anim" file.
  std::vector<TInterfaceImage> images = {
      {"corners2.png", EdgesImage(kRaisedEdges), ""},
      {"listedges.png", EdgesImage(kSunkenEdges), ""},
      {"textedges.png", EdgesImage(kAccentEdges), ""},
      {"scrollbar.png", ScrollThumb(true), ""},
      {"scrollbar_h.png", ScrollThumb(false), ""},
      {"button.png", ButtonStrip(TButtonPiece::kWhole), buttonFrames},
      {"button3_left.png", ButtonStrip(TButtonPiece::kLeft), FrameGrid(kButtonCapWidth, kButtonFrameHeight)},
      {"button3_middle.png", ButtonStrip(TButtonPiece::kMiddle), FrameGrid(kButtonMiddleWidth, kButtonFrameHeight)},
      {"button3_right.png", ButtonStrip(TButtonPiece::kRight), FrameGrid(kButtonCapWidth, kButtonFrameHeight)},
      {"sprites.png", SpriteSheet(), FrameGrid(kSpriteCell, kSpriteCell)},
      {"checkbox.png", CheckBoxFrame(), ""},
      {"check.png", CheckMark(), ""},
      {"digits.png", DigitStrip(), ""},
      {"edit.png", EditBody(), ""},
      {"panel.png", PanelTile(), ""},
      {"info.png", InfoGlyph(), ""},
      {"warning.png", WarningGlyph(), ""},
      {"spinner.png", Spinner(), Animation(kSpinnerFrame, kSpinnerFrame, kSpinnerFrames, kSpinnerFps)},
  };
  // Must follow the order of kIcons, so that "sprite_gear.png" gets the gear row.
  const char* icons[kSpriteRows] = {"play", "pause", "plus", "minus", "gear", "close"};
  for (int icon = 0; icon < kSpriteRows; ++icon)
    images.push_back({fmt::format("sprite_{}.png", icons[icon]), SpriteRow(icon), FrameGrid(kSpriteCell, kSpriteCell)});
  return images;
}

bool WriteInterfaceSet(const fs::path& folder, std::string& error) {
  std::error_code ec;
  // The error_code form reports failure instead of throwing; is_directory also rejects a path that
  // exists but is not a folder.
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    error = "cannot create the folder " + folder.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  // Every image is drawn before the first one is written.
  for (const TInterfaceImage& file : InterfaceImages()) {
    if (!WritePng((folder / file.name).string(), file.image, error)) return false;
    // The side file keeps the full image name, for example "spinner.png.anim".
    if (!file.anim.empty() && !WriteText(folder / (file.name + ".anim"), file.anim, error)) return false;
  }
  return true;
}
