/*
 * Gives a placed model its shared model data and its own palette entry. The constructor loads the
 * model through the system, acquires the palette by content hash, and caches the palette's slot
 * and its position within the slot's page; the destructor releases both. Draw and BuildRecord turn
 * the current frame's sprite into an instance record moved by (x, y).
 */
#include "model/PlacedModel.h"

#include "model/ModelData.h"
#include "model/ModelSystem.h"
#include "model/PaletteList.h"
#include "model/PaletteStore.h"
#include "platform/DataFiles.h"
#include "render/GPURenderer.h"

std::string PaletteFileName(std::string_view name) {
  std::string out(name);
  size_t dot = out.find_last_of('.');
  size_t separator = out.find_last_of("\\/");
  // A dot only counts after the last separator: "units/tank.gm" gives "units/tank.p16" and
  // "maps.old/unit" gives "maps.old/unit.p16".
  if (dot != std::string::npos && (separator == std::string::npos || dot > separator)) out.resize(dot);
  return out + ".p16";
}

TPalette ModelPalette(const TDataFiles& files, std::string_view modelName) {
  TPalette palette = GreyRamp();
  if (auto stream = files.Open(PaletteFileName(modelName))) ReadPalette16(*stream, palette);
  return palette;
}

TGMGL::TGMGL(TGMGL_System& system, std::string_view name) : system_(system) {
  modelIndex_ = system.Load(name);
  data_ = system.Data(modelIndex_);
  // Load always fills the slot it returns, so data_ is set here.
  paletteEntry_ = system.Palettes().Acquire(data_->palette, data_->paletteHash);
  paletteSlot_ = system.Palettes().Entry(paletteEntry_).slot;
  // The position is the entry within the page times 256: slot kSlotsPerPage + 2 gives 512.
  palettePosition_ = static_cast<float>((paletteSlot_ % TPaletteStore::kSlotsPerPage) * 256);
}

TGMGL::~TGMGL() {
  system_.Release(modelIndex_);
  system_.Palettes().Release(paletteEntry_);
}

void TGMGL::SetPalette(const TPalette& palette) {
  paletteEntry_ = system_.Palettes().Replace(paletteEntry_, palette);
  paletteSlot_ = system_.Palettes().Entry(paletteEntry_).slot;
  palettePosition_ = static_cast<float>((paletteSlot_ % TPaletteStore::kSlotsPerPage) * 256);
}

const uint8_t* TGMGL::Palette() const { return system_.Palettes().Entry(paletteEntry_).palette; }

// The frame loop keeps frames in range; only other callers pay for the division.
int32_t TGMGL::FrameIndex() const {
  const int32_t n = data_ ? data_->frameCount : 0;
  if (n <= 0) return 0;
  // The unsigned compare sends negative and too large frames to the wrap below in one test; frame
  // -1 with 5 frames gives 4.
  if (uint32_t(frame) < uint32_t(n)) return frame;
  return ((frame % n) + n) % n;
}

bool TGMGL::BuildRecord(int32_t x, int32_t y, int32_t layer, TGPU_Record& record) const {
  // Unlike Draw, this builds a record even when the model has no texture.
  if (!data_ || data_->frameCount == 0) return false;
  const TGMGL_Sprite& s = data_->sprites[size_t(FrameIndex())];
  // The last field holds the texture name, where Draw stores the texture slot instead.
  record = {s.u0,
            s.v0,
            s.uSize,
            s.vSize,
            static_cast<float>(int64_t(x) + s.left),
            static_cast<float>(int64_t(y) + s.bottom),
            s.width,
            s.height,
            static_cast<float>(int64_t(layer) * 4 + static_cast<int>(data_->AtlasKind())),
            palettePosition_,
            static_cast<float>(data_->texture)};
  return true;
}

// The record is written once, in the render list, with what the sprite table holds ready.
void TGMGL::Draw(int32_t x, int32_t y, int32_t layer) {
  if (!data_ || data_->texture == 0 || data_->frameCount == 0) return;
  const TGMGL_Sprite& s = data_->sprites[size_t(FrameIndex())];
  const float left = static_cast<float>(int64_t(x) + s.left);
  const float bottom = static_cast<float>(int64_t(y) + s.bottom);
  TGPU_Record* r = system_.Renderer().NewInstance(data_->texture, left, bottom, s.width, s.height, data_->renderList,
                                                  data_->textureSlot);
  // Without a record from the renderer nothing is drawn.
  if (!r) return;
  const float kind = static_cast<float>(int64_t(layer) * 4 + static_cast<int>(data_->AtlasKind()));
  *r = {s.u0,
        s.v0,
        s.uSize,
        s.vSize,
        left,
        bottom,
        s.width,
        s.height,
        kind,
        palettePosition_,
        static_cast<float>(data_->textureSlot)};
}
