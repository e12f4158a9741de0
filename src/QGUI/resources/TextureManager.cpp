/*
 * Loads interface images into GL textures and shares them between slots through a
 * reference-counted table of entries. LoadTexture first tries FindCached. On a miss it decodes the
 * file, checks the pixel budget, uploads the image through the renderer, reads the optional
 * ".anim" file and records an entry with one reference through AddEntry. ReleaseTexture drops one
 * reference; at zero it deletes the texture, returns the bytes to the budget and frees the entry
 * for reuse. Each slot's managerIndex ties it to its entry.
 */
#include "QGUI/resources/TextureManager.h"

#include <algorithm>
#include <cctype>

#include "QGUI/resources/AnimFile.h"
#include "QGUI/resources/ImageDecode.h"
#include "gl/OGLRenderer.h"
#include "platform/DataFiles.h"

namespace {

// Largest ".anim" side file read, in bytes.
constexpr size_t kMaxAnimFile = size_t(64) << 10;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Characters go through unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

// Other names, whatever their extension, go to the PNG decoder.
bool IsJPEG(std::string_view fileName) {
  return EndsWithIgnoringCase(fileName, ".jpg") || EndsWithIgnoringCase(fileName, ".jpeg");
}

}  // namespace

TQGUI_TextureManager::TQGUI_TextureManager(TOGL_Renderer* renderer, const TDataFiles& files, size_t budget)
    : renderer_(renderer), files_(files), budget_(budget) {}

TQGUI_TextureManager::~TQGUI_TextureManager() = default;

void TQGUI_TextureManager::LoadTexture(TQGUITexSlot& slot) {
  // An empty name loads nothing and leaves the slot as it was.
  if (slot.name.empty() || FindCached(slot)) return;
  // The "|" marks the name as unshared; the file itself is named without it.
  std::string fileName = slot.name.front() == '|' ? slot.name.substr(1) : slot.name;
  // Cleared before decoding, so a failed load leaves neither a texture nor an index from an
  // earlier load.
  slot.texture = 0;
  slot.managerIndex = -1;
  TOGL_Renderer* renderer = renderer_;
  TQGUI_Image image;
  if (!renderer || !Decode(fileName, image)) return;
  const size_t bytes = image.pixels.size();
  // bytesInUse_ only grows through loads that passed this check, so it never exceeds budget_ and
  // the subtraction cannot wrap. Example: with a 512 MiB budget and 500 MiB in use, a 4096 x 4096
  // BGRA image (64 MiB) is refused.
  if (bytes > budget_ - bytesInUse_) {
    if (report)
      report("TQGUI_TextureManager", fileName + ": the GUI's textures would pass their budget of " + SizeText(budget_));
    return;
  }

  GLenum internalFormat = image.format == GL_BGR ? GL_RGB : GL_RGBA;
  const void* pixels = image.pixels.data();
  slot.texture =
      slot.linear
          ? renderer->CreateTextureLinear(image.width, image.height, internalFormat, image.format, pixels, false, false)
          : renderer->CreateTexture(image.width, image.height, internalFormat, image.format, pixels, false, false);
  slot.width = slot.imageWidth = image.width;
  slot.height = slot.imageHeight = image.height;
  // Must follow the size assignments, since the side file's defaults are taken from slot.width and
  // slot.height.
  ReadAnimation(fileName, slot);
  AddEntry(slot, image.width, image.height, bytes);
}

bool TQGUI_TextureManager::FindCached(TQGUITexSlot& slot) {
  // "|" names are never matched, so each of their loads makes its own texture.
  if (slot.name.empty() || slot.name.front() == '|') return false;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    // Free entries are skipped, because a freed entry's name is emptied.
    if (entry.references <= 0 || !EqualIgnoringCase(entry.name, slot.name)) continue;
    slot.texture = entry.texture;
    slot.width = entry.width;
    slot.height = entry.height;
    slot.imageWidth = entry.imageWidth;
    slot.imageHeight = entry.imageHeight;
    slot.animation = entry.animation;
    // A shared texture starts its animation from the first frame for each new slot.
    slot.currentFrame = 0;
    slot.timeAccumulator = 0;
    slot.managerIndex = static_cast<int32_t>(i);
    ++entries_[i].references;
    return true;
  }
  return false;
}

void TQGUI_TextureManager::ReleaseTexture(TQGUITexSlot& slot) {
  int32_t index = slot.managerIndex;
  // The index is cleared first, so releasing the same slot again does nothing.
  slot.managerIndex = -1;
  // An out-of-range index or an already free entry is ignored.
  if (index < 0 || size_t(index) >= entries_.size() || entries_[index].references <= 0) return;
  Entry& entry = entries_[index];
  if (--entry.references > 0) return;
  if (renderer_) renderer_->DeleteTexture(entry.texture);
  bytesInUse_ -= entry.bytes;
  // Resetting leaves references at 0 and an empty name, so AddEntry reuses the entry and
  // FindCached passes over it.
  entry = Entry{};
}

// A missing file is silent; one the image libraries reject is reported.
bool TQGUI_TextureManager::Decode(const std::string& fileName, TQGUI_Image& image) {
  std::string bytes;
  // A missing or too-long file gives false here and is not reported.
  if (!files_.Read(std::string(kInterfaceFolder) + fileName, bytes, kMaxImageFile)) return false;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  std::string error;
  bool decoded =
      IsJPEG(fileName) ? DecodeJPEG(data, bytes.size(), image, error) : DecodePNG(data, bytes.size(), image, error);
  if (!decoded && report) report("TQGUI_TextureManager", fileName + ": " + error);
  return decoded;
}

void TQGUI_TextureManager::ReadAnimation(const std::string& fileName, TQGUITexSlot& slot) {
  std::string text;
  // Without a readable side file the slot is not animated; its other animation fields keep their
  // previous values.
  if (files_.Read(std::string(kInterfaceFolder) + fileName + ".anim", text, kMaxAnimFile))
    ParseAnimFile(text, slot.width, slot.height, slot.animation);
  else
    slot.animation.animated = false;
}

void TQGUI_TextureManager::AddEntry(TQGUITexSlot& slot, int32_t imageWidth, int32_t imageHeight, size_t bytes) {
  // Entries are only ever appended, never removed, so the indices held by slots stay valid; the
  // first free entry is reused before the table grows.
  auto free = std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.references == 0; });
  if (free == entries_.end()) free = entries_.insert(entries_.end(), Entry{});
  *free = {slot.texture, slot.name, slot.width, slot.height, imageWidth, imageHeight, 1, slot.animation, bytes};
  bytesInUse_ += bytes;
  slot.managerIndex = static_cast<int32_t>(free - entries_.begin());
}
