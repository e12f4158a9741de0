/*
 * Keeps the list's items as strings and shows them through a TQGUI_ListRows cache, which Rows()
 * lays out again when rowsDirty_ is set or the wrap font or width differs from what it was built
 * for. Rows share one height and scrollOffset is in pixels, so row r sits at r * rowHeight -
 * scrollOffset. Every item edit ends in ItemsChanged; mouse and key selection goes through
 * SetItemIndex, which scrolls the item into view, syncs the bar in slot 0 and then runs the
 * index-set code.
 */
#include "QGUI/widgets/Listbox.h"

#include <algorithm>
#include <cmath>

#include "QGUI/core/Scissor.h"
#include "QGUI/widgets/Scrollbar.h"
#include "font/FontBase.h"
#include "font/ScopedFontSettings.h"
#include "gl/OGLRenderer.h"
#include "script/LuaHost.h"

namespace {

constexpr int32_t kKeyUp = 38;
constexpr int32_t kKeyDown = 40;

}  // namespace

TQGUI_Listbox::TQGUI_Listbox(TQGUI_Context& context, TQGUI_Element* parent, bool topLevel)
    : TQGUI_Element(context, parent, topLevel) {
  bevel = true;
  wheelConsumer = true;
}

void TQGUI_Listbox::SetText(std::u16string_view text) {
  // Equal items leave the rows, the selection and the edit count as they are.
  if (SameItems(text)) return;
  items.clear();
  size_t start = 0;
  // Each CR closes one item, so two CRs in a row make an empty item between them.
  for (size_t cut; (cut = text.find(kSeparator, start)) != std::u16string_view::npos; start = cut + 1)
    items.emplace_back(text.substr(start, cut - start));
  if (start < text.size()) items.emplace_back(text.substr(start));
  rowsDirty_ = true;
  ItemsChanged();
}

// Whether `text` splits into the items there are, walked without copying them.
bool TQGUI_Listbox::SameItems(std::u16string_view text) const {
  size_t start = 0;
  for (const std::u16string& item : items) {
    // The piece must equal the item and end at a CR or at the text's end.
    if (start >= text.size() || text.compare(start, item.size(), item) != 0) return false;
    start += item.size();
    if (start < text.size() && text[start] != kSeparator) return false;
    ++start;
  }
  // start passes the end by one when the text has no closing CR; anything left over would be more
  // items.
  return start >= text.size();
}

void TQGUI_Listbox::AppendItems(std::vector<std::u16string> added) {
  if (added.empty()) return;
  const size_t first = items.size();
  std::move(added.begin(), added.end(), std::back_inserter(items));
  TOGL_Font_Base* wrapFont = WrapFont();
  // Rows grow in place only while they are current for this font and width, so they exist for
  // exactly the first `first` items as Append needs; otherwise the next Rows() lays everything
  // out.
  if (!rowsDirty_ && rowsFont_ == wrapFont && (!wrapFont || rowsWidth_ == w)) {
    rows_.Append(items, first, wrapFont, w - 8, font.charGap);
  } else {
    rowsDirty_ = true;
  }
  ItemsChanged();
}

void TQGUI_Listbox::EraseItems(size_t first, size_t count) {
  first = std::min(first, items.size());
  // count is limited after first is, so items.size() - first cannot wrap around.
  count = std::min(count, items.size() - first);
  if (count == 0) return;
  items.erase(items.begin() + std::ptrdiff_t(first), items.begin() + std::ptrdiff_t(first + count));
  if (!rowsDirty_) rows_.Erase(first, count);
  ItemsChanged();
}

void TQGUI_Listbox::ItemsChanged() {
  if (items.empty()) itemIndex = -1;
  scrollInfoDirty = true;
  ++itemEdits_;
}

void TQGUI_Listbox::SetWordWrap(bool on) {
  TQGUI_Element::SetWordWrap(on);
  rowsDirty_ = true;
  scrollInfoDirty = true;
}

TOGL_Font_Base* TQGUI_Listbox::WrapFont() { return wordWrap && LoadFont() ? font.font : nullptr; }

// Text starts 4 pixels in; wrapped rows keep as much free on the right.
const TQGUI_ListRows& TQGUI_Listbox::Rows() {
  TOGL_Font_Base* wrapFont = WrapFont();
  if (rowsDirty_ || rowsFont_ != wrapFont || (wrapFont && rowsWidth_ != w)) {
    rows_.Layout(items, wrapFont, w - 8, font.charGap);
    rowsDirty_ = false;
    rowsFont_ = wrapFont;
    rowsWidth_ = w;
  }
  return rows_;
}

std::u16string TQGUI_Listbox::Text() const {
  std::u16string text;
  // The last item gets a CR too; SetText drops the empty piece after it, so SetText(Text()) gives
  // the same items when none holds a CR.
  for (const std::u16string& item : items) (text += item) += kSeparator;
  return text;
}

std::u16string_view TQGUI_Listbox::Line(int64_t index) const {
  return index >= 0 && size_t(index) < items.size() ? std::u16string_view(items[size_t(index)]) : std::u16string_view();
}

int32_t TQGUI_Listbox::RowHeight() { return LoadFont() ? font.font->LineHeight() + 2 : 0; }

int32_t TQGUI_Listbox::ItemAt(int32_t py) {
  const int32_t rowHeight = RowHeight();
  if (rowHeight <= 0) return -1;
  // Rounds to the nearest row: with rowHeight 20 and scrollOffset 0, y 9 gives row 0 and y 11
  // gives row 1.
  const double row = std::nearbyint(double(int64_t(py) + scrollOffset) / rowHeight);
  const TQGUI_ListRows& rows = Rows();
  return row >= 0 && row < double(rows.Size()) ? rows[size_t(row)].item : -1;
}

void TQGUI_Listbox::SetItemIndex(int32_t index) {
  const bool changed = index != itemIndex;
  itemIndex = index;
  const int32_t rowHeight = RowHeight();
  if (changed && rowHeight > 0) {
    KeepSelectionVisible(rowHeight);
    if (TQGUI_Scrollbar* bar = AttachedBar(*this, 0)) {
      UpdateScrollInfo();
      // UpdateScrollInfo sets the bar's range before its position is moved to the new offset.
      bar->position = scrollOffset;
    }
  }
  FireWithLine(CALLBACK_INDEXSET);
}

void TQGUI_Listbox::KeepSelectionVisible(int32_t rowHeight) {
  const int64_t view = int64_t(h) - 2;
  int64_t offset = scrollOffset;
  const TQGUI_ListRows& rows = Rows();
  if (itemIndex >= 0 && size_t(itemIndex) < items.size()) {
    // Content pixels of the item's rows. Example: rowHeight 20, rows 5 to 7, view 98, offset 0:
    // top 100, bottom 160 passes 98, so offset = min(100, 62) = 62 and the last row meets the
    // view's bottom.
    const int64_t top = int64_t(rowHeight) * int64_t(rows.FirstRow(itemIndex));
    const int64_t bottom = top + int64_t(rowHeight) * int64_t(rows.RowsOf(itemIndex));
    if (top < offset) {
      offset = top;
    } else if (bottom > offset + view) {
      offset = std::min(top, bottom - view);  // an item taller than the view shows its top
    }
  }
  // The offset ends within 0 and LastOffset even when no item is selected.
  scrollOffset = Saturate(std::clamp<int64_t>(offset, 0, LastOffset(rowHeight)));
}

int64_t TQGUI_Listbox::LastOffset(int32_t rowHeight) {
  // Example: 10 rows of 20 with h 102 give 200 - 100 = 100; a list shorter than the view gives 0.
  return std::max<int64_t>(0, int64_t(rowHeight) * int64_t(Rows().Size()) - (int64_t(h) - 2));
}

bool TQGUI_Listbox::AtEnd() {
  const int32_t rowHeight = RowHeight();
  return rowHeight <= 0 || scrollOffset >= LastOffset(rowHeight);
}

void TQGUI_Listbox::ScrollToEnd() {
  const int32_t rowHeight = RowHeight();
  if (rowHeight <= 0) return;
  scrollOffset = Saturate(LastOffset(rowHeight));
  if (TQGUI_Scrollbar* bar = AttachedBar(*this, 0)) {
    UpdateScrollInfo();
    bar->position = scrollOffset;
  }
}

void TQGUI_Listbox::FireWithLine(TQGUI_Callback callback) {
  const std::string& code = Callback(callback);
  if (code.empty()) return;
  // The item text goes last, so that no placeholder inside it is replaced.
  RunCallback(code, {{"%id", std::to_string(id)},
                     {"%index", std::to_string(itemIndex)},
                     {"%line", TLUA::QuoteWideString(Line(itemIndex))}});
}

void TQGUI_Listbox::MouseDown(uint8_t button, int32_t px, int32_t py) {
  const int32_t row = ItemAt(py);
  // SetItemIndex runs script code that may delete this element, hence the checks before firing and
  // focusing.
  if (row >= 0 && row != itemIndex) SetItemIndex(row);
  if (row >= 0 && !Deleted()) FireWithLine(CALLBACK_ITEMCLICKED);
  TQGUI_Element::MouseDown(button, px, py);
  if (!Deleted()) SetKeyboardFocus();
}

void TQGUI_Listbox::MouseMove(int32_t px, int32_t py) {
  TQGUI_Element::MouseMove(px, py);
  hotIndex = ItemAt(py);
}

void TQGUI_Listbox::KeyDown(int32_t key) {
  TQGUI_Element::KeyDown(key);
  if (Deleted()) return;
  // Widened so an empty list (itemIndex -1 against size - 1 = -1) does not move; from -1, Down
  // selects item 0.
  if (key == kKeyDown && int64_t(itemIndex) < int64_t(items.size()) - 1) {
    SetItemIndex(itemIndex + 1);
  } else if (key == kKeyUp && itemIndex > 0) {
    SetItemIndex(itemIndex - 1);
  }
}

void TQGUI_Listbox::UpdateScrollInfo() {
  const int32_t rowHeight = RowHeight();
  TQGUI_Scrollbar* bar = AttachedBar(*this, 0);
  if (bar && rowHeight > 0) bar->SetRange(h - 2, Saturate(int64_t(rowHeight) * int64_t(Rows().Size())), *this);
  TQGUI_Element::UpdateScrollInfo();
}

void TQGUI_Listbox::Resized() {
  TQGUI_Element::Resized();
  scrollInfoDirty = true;
  // Marked even without wrapping, since Rows() compares the width only when a wrap font is set.
  rowsDirty_ = true;
}

void TQGUI_Listbox::ScrollPositionChanged(int32_t position, TQGUI_Element&) { scrollOffset = position; }

void TQGUI_Listbox::Draw() {
  const float a = EffectiveAlpha();
  TQGUI_Element::Draw();
  const int32_t rowHeight = RowHeight();
  if (a <= 0 || Deleted() || rowHeight <= 0) return;
  if (scrollInfoDirty) UpdateScrollInfo();
  const int64_t e = edges ? 2 : 0;
  TQGUI_Scissor_Stack* stack = Context().Services().scissor;
  TOGL_Renderer& renderer = Renderer();
  // Clips to the inside, 2 pixels in on each side when edges are set.
  if (stack) stack->PushScissor(GetAbsX() + e, GetAbsY() + e, w - 2 * e, h - 2 * e);
  DrawRows(a, rowHeight);
  if (stack) stack->PopScissor();
  renderer.SetColour3(1, 1, 1);
  renderer.SetQuadType(1);
}

// Only the rows that reach into the element are drawn (one more on each side for glyphs
// that stand out of their line): the rest would be clipped away.
void TQGUI_Listbox::DrawRows(float a, int32_t rowHeight) {
  const TQGUI_ListRows& rows = Rows();
  if (rows.Size() == 0) return;
  TOGL_Font_Base& f = *font.font;
  const TScopedFontSettings settings(f, font.charGap, font.param1, font.param2);
  // Example: scrollOffset 45, rowHeight 20, h 100: first = 44 / 20 - 1 = 1, last = 145 / 20 + 1 =
  // 8, capped at the last row.
  const int64_t first = std::max<int64_t>(0, (int64_t(scrollOffset) - 1) / rowHeight - 1);
  const int64_t last = std::min<int64_t>(int64_t(rows.Size()) - 1, (int64_t(scrollOffset) + h) / rowHeight + 1);
  const int32_t X = GetAbsX(), Y = GetAbsY();
  for (int64_t i = first; i <= last; ++i) DrawRow(size_t(i), a, rowHeight, X, Y);
}

void TQGUI_Listbox::DrawRow(size_t row, float a, int32_t rowHeight, int32_t X, int32_t Y) {
  const int32_t i = rows_[row].item;
  const bool hot = mouseOver && i == hotIndex;
  const int32_t top = Saturate(int64_t(Y) + int64_t(row) * rowHeight - scrollOffset + 1);
  const TQGUIColour* text = &font.col;
  if (i == itemIndex || hot) {
    text = &font.colOver;
    // The hover colour wins over the selection colour for the fill.
    const TQGUIColour& fill = hot ? mouseOverCol : highlightCol;
    Renderer().SetColour3(1, 1, 1);
    Renderer().SetQuadType(1);
    if (a * fill.alpha > 0) {
      if (edges) {
        // With edges the fill is inset by 2 pixels left and right and by 1 above and below.
        FillRect(fill, a * fill.alpha, X + 2, top + 1, w - 4, rowHeight - 2);
      } else {
        FillRect(fill, a * fill.alpha, X + 1, top, w - 2, rowHeight);
      }
    }
  }
  if (a * text->alpha <= 0) return;
  TOGL_Font_Base& f = *font.font;
  f.SetColour(text->red, text->green, text->blue, a * text->alpha);
  // Drawn 4 pixels in, the margin that wrapping reserves.
  f.DrawText(rows_.Text(items, row), X + 4, top);
}
