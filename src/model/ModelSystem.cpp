/*
 * Shares model data by lower-cased file name in a vector of reference-counted slots. Load reuses a
 * live slot of the same name, or reads the file and fills the first empty slot. Release empties a
 * slot when its count drops below one. Slots are never removed, so indices held by placed models
 * keep pointing at the same slot.
 */
#include "model/ModelSystem.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "model/PaletteList.h"
#include "model/PlacedModel.h"
#include "platform/PlatformServices.h"

namespace {
std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

TGMGL_System::TGMGL_System(TSmartPaletteList& palettes, TGPU_Renderer& renderer, TOGL_Renderer* gl,
                           TPlatformServices& platform)
    : palettes_(palettes), renderer_(renderer), gl_(gl), platform_(platform) {}

TGMGL_System::~TGMGL_System() = default;

int32_t TGMGL_System::Load(std::string_view name) {
  std::string lower = Lower(name);
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].data && slots_[i].data->fileName == lower) {
      ++slots_[i].refCount;
      return static_cast<int32_t>(i);
    }
  }
  auto data = std::make_unique<TGMGL_Data>();
  auto stream = platform_.DataFiles().Open(lower);
  data->Load(stream.get(), lower, true, gl_);
  if (data->atlasTooLarge) platform_.ConsoleWrite("Model atlas too large, not built: " + lower);
  // The palette is looked up from the name as given, not the lower-cased one.
  data->palette = ModelPalette(platform_.DataFiles(), name);
  data->paletteHash = TSmartPaletteList::Hash(data->palette);

  auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.data; });
  if (free == slots_.end()) {
    // Capacity grows by kGrowBy at a time: the first slot ever added reserves 50.
    if (slots_.size() == slots_.capacity()) slots_.reserve(slots_.size() + kGrowBy);
    free = slots_.insert(slots_.end(), Slot{});
  }
  free->refCount = 1;
  free->data = std::move(data);
  return static_cast<int32_t>(free - slots_.begin());
}

TGMGL_Data* TGMGL_System::Data(int32_t index) const {
  if (index < 0 || index >= SlotCount()) return nullptr;
  return slots_[index].data.get();
}

void TGMGL_System::Release(int32_t index) {
  if (!Data(index)) return;
  // A bad or already empty index is ignored; the emptied slot keeps count 0 until Load reuses it.
  if (--slots_[index].refCount < 1) slots_[index].data.reset();
}

void TGMGL_System::ResetRenderState() {
  for (Slot& s : slots_) {
    if (!s.data) continue;
    s.data->renderList = -1;
    s.data->textureSlot = 0;
  }
}
