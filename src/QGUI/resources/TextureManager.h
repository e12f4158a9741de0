#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QGUI/resources/TexSlot.h"
#include "script/LuaApi.h"

class TDataFiles;
class TOGL_Renderer;
struct TQGUI_Image;

// Loads the images GUI elements name from the `interface` folder, uploads each once
// through its renderer and shares it between every slot naming the same
// file, ignoring case. A name starting with "|" is never shared. Damaged images
// leave the slot without texture and are reported (source "TQGUI_TextureManager")
// through `report`, when set.
class TQGUI_TextureManager {
 public:
  struct Entry {
    GLuint texture = 0;
    std::string name;  // empty for a free entry
    int32_t width = 0;
    int32_t height = 0;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t references = 0;  // 0: free, reused by the next load
    TQGUIAnimation animation;
    size_t bytes = 0;
  };

  // Textures alive together may hold this many bytes of pixels (by default); an image
  // that would pass it is refused and reported. Room for two of the largest images.
  static constexpr size_t kTextureBudget = size_t(512) << 20;

  // Textures go up to `renderer` (null: none are made) from the images of `files`; both
  // must outlive the manager.
  TQGUI_TextureManager(TOGL_Renderer* renderer, const TDataFiles& files, size_t budget = kTextureBudget);
  ~TQGUI_TextureManager();
  TQGUI_TextureManager(const TQGUI_TextureManager&) = delete;
  TQGUI_TextureManager& operator=(const TQGUI_TextureManager&) = delete;

  void LoadTexture(TQGUITexSlot& slot);
  bool FindCached(TQGUITexSlot& slot);
  void ReleaseTexture(TQGUITexSlot& slot);

  const std::vector<Entry>& Entries() const { return entries_; }
  size_t BytesInUse() const { return bytesInUse_; }

  TLUA_ReportHook report;

 private:
  bool Decode(const std::string& fileName, TQGUI_Image& image);
  void ReadAnimation(const std::string& fileName, TQGUITexSlot& slot);
  void AddEntry(TQGUITexSlot& slot, int32_t imageWidth, int32_t imageHeight, size_t bytes);

  TOGL_Renderer* renderer_;
  const TDataFiles& files_;
  std::vector<Entry> entries_;
  size_t budget_;
  size_t bytesInUse_ = 0;
};

// Folder, relative to the executable's, that interface images are read from.
inline constexpr std::string_view kInterfaceFolder = "\\interface\\";
