#include "QGUI/widgets/UnitList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "QGUI/core/Registry.h"
#include "font/FontBase.h"
#include "gl/OGLRenderer.h"
#include "platform/Text.h"

namespace {

constexpr int32_t kDigitWidth = 8;  // one badge digit cell of the texture-2 strip
const TQGUIColour kBlack{0, 0, 0, 1};

// The cells a layout has: those below its count within its rows and columns.
int64_t CellsOf(const TQGUI_UL_Layout& layout) {
  if (layout.rowCount <= 0 || layout.columnCount <= 0 || layout.cellCount <= 0) return 0;
  return std::min<int64_t>(layout.cellCount, int64_t(layout.rowCount) * layout.columnCount);
}

// A bar's share of the cell width; a host's odd value draws no or a full bar.
float Fraction(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

void Textured(TOGL_Renderer& renderer, bool on) {
  renderer.SetColour3(1, 1, 1);
  renderer.SetQuadType(on ? 0 : 1);
}

}  // namespace

TQGUI_UnitList::TQGUI_UnitList(TQGUI_Context& context, TQGUI_Element* parent, bool topLevel)
    : TQGUI_Element(context, parent, topLevel) {
  col1 = {0, 0, 0, 0};
  font.col = {1, 1, 1, 1};
  shadowText = true;
}

void TQGUI_UnitList::Registered() { Context().RunTypeHook(*this); }

void TQGUI_UnitList::InstallHooks(TQGUI_UnitListHooks newHooks, int32_t newHostData) {
  hooks = std::move(newHooks);
  hostData = newHostData;
}

void TQGUI_UnitList::Draw() {
  TQGUI_Element::Draw();
  const float a = EffectiveAlpha();
  if (Deleted() || a <= 0 || !hooks.getLayout || !hooks.getCellData || !LoadFont()) return;
  TQGUI_UL_Layout layout;
  hooks.getLayout(hostData, layout);
  // The digit strip is loaded with the cells, so badges show once it is named.
  ResolveTexture(SLOT_TEXTURE2, false);
  TOGL_Renderer& renderer = Renderer();
  Textured(renderer, true);
  renderer.SetColour(1, 1, 1, a);
  if (!textureBlend) renderer.SetBlend(false);
  const int64_t cells = CellsOf(layout);
  const double spacing =
      layout.namesOnly ? 0
                       : (double(w) - (double(layout.cellWidth) + 6) * layout.columnCount) / (layout.columnCount + 1.0);
  // Cells that cannot overlap draw their pictures and bars first and the badges and
  // captions after: each picture takes one batch and the badges one in all, where one
  // cell at a time takes a batch for its picture and another for its badges.
  const bool apart = CellsApart(layout, spacing) && !hooks.onCellDrawn;
  placed_.clear();
  for (int64_t cell = 0; cell < cells && !Deleted(); ++cell) {
    if (!PlaceCell(layout, int32_t(cell), spacing)) break;
    DrawCellBody(layout, placed_.back(), a);
    if (!apart) DrawCellTop(layout, placed_.back(), a);
  }
  if (apart)
    for (const PlacedCell& cell : placed_) DrawCellTop(layout, cell, a);
  if (!textureBlend) renderer.SetBlend(true);
  Textured(renderer, false);
}

// The badges and the caption reach 5 pixels right of the cell's corner plus its width
// (the second badge) and 3 below the corner plus the taller of the cell and the digit
// strip; the next cell's background starts 2 pixels right of and below its own corner.
// Columns round their spacing.
bool TQGUI_UnitList::CellsApart(const TQGUI_UL_Layout& layout, double spacing) const {
  const int64_t below = std::max<int64_t>(layout.cellHeight, Slot(SLOT_TEXTURE2).height) + 1;
  return !layout.namesOnly && layout.gapX + spacing - 1 >= 3 && int64_t(layout.cellHeight) + layout.gapY >= below;
}

bool TQGUI_UnitList::PlaceCell(const TQGUI_UL_Layout& layout, int32_t cell, double spacing) {
  const int32_t c = cell % layout.columnCount, r = cell / layout.columnCount;
  PlacedCell& placed = placed_.emplace_back();
  placed.cell = cell;
  placed.x =
      Saturate(GetAbsX() + int64_t(c) * (int64_t(layout.cellWidth) + layout.gapX) + std::llround((c + 1) * spacing));
  placed.y = Saturate(GetAbsY() + int64_t(r) * (int64_t(layout.cellHeight) + layout.gapY));
  hooks.getCellData(hostData, cell, placed.data);
  if (!Deleted()) return true;
  placed_.pop_back();
  return false;
}

// The background, the picture, its tint and the bars below it.
void TQGUI_UnitList::DrawCellBody(const TQGUI_UL_Layout& layout, const PlacedCell& cell, float a) {
  const TQGUI_UL_UpdateUnitData& data = cell.data;
  const int32_t X = cell.x, Y = cell.y, cw = layout.cellWidth, ch = layout.cellHeight;
  if (data.showBackground) FillRect(data.backgroundColour, a, X + 2, Y + 2, cw + 2, ch + 2);
  if (data.texture) {
    Renderer().SetColour(1, 1, 1, a);
    DrawTexturedRect(data.texture, X + 3, Y + 3, cw, ch, 0, 0, 1, 1);
  }
  if (layout.namesOnly) return;
  if (data.showOverlay) FillRect(data.overlayColour, a * 0.5f, X + 3, Y + 3, cw, ch);
  FillRect(kBlack, a, X + 2, Y + ch + 4, cw + 2, 4);
  if (Fraction(data.bar1Value) > 0)
    FillRect(data.bar1Colour, a, X + 3, Y + ch + 5, int32_t(Fraction(data.bar1Value) * cw), 2);
  if (data.showBar2 && Fraction(data.bar2Value) > 0)
    FillRect(data.bar2Colour, a, X + 3, Y + ch + 9, int32_t(Fraction(data.bar2Value) * cw), 2);
}

// The badges and the caption over the picture, or the name below it.
void TQGUI_UnitList::DrawCellTop(const TQGUI_UL_Layout& layout, const PlacedCell& cell, float a) {
  const TQGUI_UL_UpdateUnitData& data = cell.data;
  const int32_t X = cell.x, Y = cell.y, cw = layout.cellWidth, ch = layout.cellHeight;
  TOGL_Font_Base& f = *font.font;
  if (layout.namesOnly) {
    std::u16string name = data.name;
    if (int64_t(cw) + layout.gapX < f.TextWidth(name, font.charGap) && hooks.shortenName)
      name = hooks.shortenName(name);
    DrawTextLine(name, "", X + 3, Y + ch + 5, a, font.col);
  } else {
    DrawBadge(data.badge1, X + cw - 11, Y + 3, a);
    DrawBadge(data.badge2, X + cw - 3, Y + 3, a);
    if (!data.caption.empty()) {
      const std::u16string caption = ToUtf16(data.caption);
      DrawTextLine(caption, "", X + cw - f.TextWidth(caption, font.charGap) + 3, Y + ch - f.LineHeight() + 3, a,
                   font.col);
    }
  }
  Textured(Renderer(), true);
  if (hooks.onCellDrawn && !Deleted()) hooks.onCellDrawn(hostData, cell.cell, layout, X, Y);
}

void TQGUI_UnitList::DrawBadge(int32_t digit, int32_t left, int32_t top, float a) {
  const TQGUITexSlot& strip = Slot(SLOT_TEXTURE2);
  if (digit < 0 || !strip.texture || strip.width <= 0) return;
  const float width = float(strip.width);
  Renderer().SetColour(1, 1, 1, a);
  DrawTexturedRect(strip.texture, left, top, kDigitWidth, strip.height, kDigitWidth * float(digit) / width, 0,
                   kDigitWidth / width, 1);
}

// Hit testing spaces the columns by the gap where drawing uses 6 pixels; scripts place
// their own elements by it.
int32_t TQGUI_UnitList::CellAt(int32_t px, int32_t py) {
  if (!hooks.getLayout) return -1;
  TQGUI_UL_Layout layout;
  hooks.getLayout(hostData, layout);
  const int64_t cells = CellsOf(layout);
  const int64_t pitchX = int64_t(layout.cellWidth) + layout.gapX, pitchY = int64_t(layout.cellHeight) + layout.gapY;
  const double spacing =
      layout.namesOnly ? 0 : (double(w) - double(pitchX) * layout.columnCount) / (layout.columnCount + 1.0);
  for (int64_t cell = 0; cell < cells; ++cell) {
    const int64_t c = cell % layout.columnCount, r = cell / layout.columnCount;
    const int64_t left = std::llround((c + 1) * spacing + double(c * pitchX)), top = r * pitchY;
    if (left <= px && px <= left + pitchX && top <= py && py <= top + pitchY) return int32_t(cell);
  }
  return -1;
}

void TQGUI_UnitList::MouseMove(int32_t px, int32_t py) {
  TQGUI_Element::MouseMove(px, py);
  if (hooks.onCellHover && !Deleted()) hooks.onCellHover(hostData, CellAt(px, py));
}

void TQGUI_UnitList::MouseClick(uint8_t button, int32_t px, int32_t py) {
  TQGUI_Element::MouseClick(button, px, py);
  if (hooks.onCellClick && !Deleted()) hooks.onCellClick(hostData, CellAt(px, py), button);
}

// ---- Host

TQGUI_UnitListHost::TQGUI_UnitListHost(TQGUI_Context& context, Installer install)
    : context_(context), install_(std::move(install)) {
  previous_ = context_.SetTypeHook(TYPE_UNITLIST,
                                   [this](TQGUI_Element& list) { install_(static_cast<TQGUI_UnitList&>(list)); });
  TQGUI_Registry& registry = context_.Registry();
  for (size_t id = 0; id < registry.Size(); ++id)
    if (auto* list = dynamic_cast<TQGUI_UnitList*>(registry.Find(int32_t(id)))) install_(*list);
}

TQGUI_UnitListHost::~TQGUI_UnitListHost() { context_.SetTypeHook(TYPE_UNITLIST, std::move(previous_)); }
