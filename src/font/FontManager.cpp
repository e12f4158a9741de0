/*
 * Keeps one font object per path and scale. GetFont first asks FindLoaded, which returns a match
 * or clones a font of the same path at the new scale. Failing that, GetFont picks a loader by the
 * path's extension, opens the file and records the new font. Every font in loaded_ carries one
 * reference the manager holds until ClearFonts drops it.
 */
#include "font/FontManager.h"

#include <cctype>
#include <cmath>

#include "font/FontBMP.h"
#include "font/FontDFF.h"
#include "platform/DataFiles.h"

std::string FontExtension(std::string_view path) {
  size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(path.substr(dot));
  // Lower-cased so ".DFF" finds the ".dff" loader.
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

TOGL_Font_Manager::TOGL_Font_Manager(TOGL_Renderer* renderer, const TDataFiles& files)
    : renderer_(renderer), files_(files) {
  AddLoader({".dff", LoadDistanceFieldFont});
  AddLoader({".zqf", LoadDistanceFieldFont});
  // The empty extension matches paths without a dot.
  AddLoader({"", LoadBitmapFont});
}

TOGL_Font_Manager::~TOGL_Font_Manager() { ClearFonts(); }

TOGL_Font_Base* TOGL_Font_Manager::GetFont(const std::string& path, long double scale) {
  if (TOGL_Font_Base* font = FindLoaded(path, scale)) return font;
  const TFontLoaderEntry* entry = FindLoader(FontExtension(path));
  if (!entry) return nullptr;
  std::unique_ptr<std::istream> stream = files_.Open(path);
  if (!stream) return nullptr;
  TOGL_Font_Base* font = entry->Loader(renderer_, path, stream.get(), scale);
  if (font) loaded_.push_back(font);
  return font;
}

TOGL_Font_Base* TOGL_Font_Manager::FindLoaded(const std::string& path, long double scale) {
  TOGL_Font_Base* remembered = nullptr;
  for (TOGL_Font_Base* font : loaded_) {
    if (font->Name != path) continue;
    // Coverage fonts match any scale; distance-field fonts match within 0.0001, and otherwise the
    // last one with this path is kept to clone.
    if (!font->IsDistanceField || std::fabs(font->Scale - scale) <= 0.0001L) return font;
    remembered = font;
  }
  if (!remembered) return nullptr;
  TOGL_Font_Base* clone = remembered->CloneAtScale(scale);
  // The clone gets its own entry, so the next request at this scale finds it directly.
  if (clone) loaded_.push_back(clone);
  return clone;
}

const TFontLoaderEntry* TOGL_Font_Manager::FindLoader(std::string_view extension) const {
  for (const TFontLoaderEntry& entry : loaders_)
    if (entry.Extension == extension) return &entry;
  return nullptr;
}

void TOGL_Font_Manager::AddLoader(TFontLoaderEntry entry) { loaders_.push_back(std::move(entry)); }

void TOGL_Font_Manager::ClearFonts() {
  // Drops the manager's reference to each font.
  for (TOGL_Font_Base* font : loaded_) font->Release(false);
  loaded_.clear();
}
